#!/usr/bin/env python3
"""Mutates the repository's sample and fixture files and runs the file readers
on them through ralvento-datei built with the asan preset (AddressSanitizer and
UndefinedBehaviorSanitizer).

Besides the sample and fixture files it makes project folders of its own:
one whose data files are valid but empty, one with many records the
program keeps as they stand (the reserved keyword "Bahnhof"), and one with
many it keeps and reports (unknown keywords).

For every mutated file it checks:
  Absturz      the tool crashed or a sanitizer reported (exit code not 0/1/2)
  Haenger      the tool did not end within the time limit
  Eingabe      the file read was changed, a file that was reported as not
               read whole was written, or a project that failed was written
  Feld         a file was written (so it was read whole), but a record of it
               does not come back field by field as it was read (numbers
               compared by value, #TRUE#/#FALSE# as -1/0, an empty field
               as 0; a file the writer turns into its newer layout, told by
               its first field, is left out)
  Verlust      read whole and without a word, the file was saved with fewer
               records, or reading the saved file gives other counts
  Unstet       read whole, saved, read and saved again: the two saves differ
A finding is kept with its input in the findings folder (default
build-asan/dateifuzz/funde) so that it can be run again by hand.

  tools/dateifuzz.py [--minuten N] [-j N] [--saat N] [--ohne-bau]

--minuten 0 runs until interrupted. Not part of the test suite: run it by
hand for as long as you like.
"""

import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

QUELLE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ENDUNGEN = ("rgx", "rlx", "rcx", "rzx", "rex", "rfx")
UMGEBUNG = dict(os.environ,
                ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:exitcode=66",
                UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=66",
                QT_QPA_PLATFORM="offscreen")
ZEIT = 30  # seconds a run may take under the sanitizers


def Bauen():
    for befehl in (["cmake", "--preset", "asan"],
                   ["cmake", "--build", "--preset", "asan", "--target", "ralvento-datei",
                    "-j" + os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "4")]):
        if subprocess.run(befehl, cwd=QUELLE, stdout=subprocess.DEVNULL).returncode != 0:
            sys.exit("Der Bau mit dem asan-Preset ist fehlgeschlagen: " + " ".join(befehl))


LEERE_DATEIEN = {
    "decoder.rcx": (b'"Version 1.0",0\r\n', "Decoder"),
    "loks.rlx": (b'"Version 1.0",0\r\n', "Lokomotiven"),
    "zuege.rzx": (b'"Version 1.1"\r\n0\r\n0\r\n', "Zuggattungen"),
    "fahrwege.rfx": (b'"Version 1.1",0\r\n', "Fahrwege"),
    "entscheide.rex": (b'"Version 1.0",0\r\n', "Entscheide"),
}


def Eigene_projekte(ordner):
    """Project folders made here: valid but empty data files, and the sample
    project with many records kept as they stand (reserved, then unknown
    keywords). Returns the paths of their project files."""
    beispiel = os.path.join(QUELLE, "beispiele", "simulatoranlage")
    projekte = []

    leer = os.path.join(ordner, "leer")
    os.makedirs(leer, exist_ok=True)
    with open(os.path.join(leer, "leer.rgx"), "wb") as f:
        f.write(b'"Version 1.1","Leer",1215304001\r\n0,0,0,0\r\n')
    satz = []
    for name in ("decoder.rcx", "loks.rlx", "zuege.rzx"):
        satz.append(b'"%s","","","%s"\r\n' % (name.encode(), LEERE_DATEIEN[name][1].encode()))
    satz.append(b'"leer.rgx","Leer",1215304001,"GleisBild"\r\n')
    for name in ("fahrwege.rfx", "entscheide.rex"):
        satz.append(b'"%s","","","%s"\r\n' % (name.encode(), LEERE_DATEIEN[name][1].encode()))
    for name, (inhalt, _) in LEERE_DATEIEN.items():
        with open(os.path.join(leer, name), "wb") as f:
            f.write(inhalt)
    with open(os.path.join(leer, "leer.rpx"), "wb") as f:
        f.write(b"".join(satz))
    projekte.append(os.path.join(leer, "leer.rpx"))

    for art, wort in (("viele", b"Bahnhof"), ("unbekannt", b"Stellwerk")):
        ziel = os.path.join(ordner, art)
        shutil.rmtree(ziel, ignore_errors=True)
        shutil.copytree(beispiel, ziel)
        with open(os.path.join(beispiel, "anlage.rpx"), "rb") as f:
            zeilen = [z for z in f.read().split(b"\r\n") if z]
        text = b""
        for i, zeile in enumerate(zeilen):
            text += zeile + b"\r\n"
            for k in range(100):
                text += b'"teil%d_%d.rgx","","","%s"\r\n' % (i, k, wort)
        with open(os.path.join(ziel, "anlage.rpx"), "wb") as f:
            f.write(text)
        projekte.append(os.path.join(ziel, "anlage.rpx"))
    return projekte


def Vorlagen():
    """The sample and fixture files: single files and project folders."""
    einzeln, projekte = [], []
    for wurzel in ("tests/daten", "beispiele"):
        for ordner, _, namen in os.walk(os.path.join(QUELLE, wurzel)):
            for name in sorted(namen):
                pfad = os.path.join(ordner, name)
                endung = name.rsplit(".", 1)[-1].lower()
                if endung in ENDUNGEN:
                    einzeln.append(pfad)
                elif endung == "rpx":
                    projekte.append(pfad)
    return einzeln, projekte


ZEICHEN = b',"\r\n-#9x 0\x00\xe4'


def Mutieren(daten, zufall):
    """One to three changes: bytes, lines, keys and numbers."""
    zeilen = daten.split(b"\r\n")
    for _ in range(1 + zufall.randrange(3)):
        art = zufall.randrange(9)
        if art <= 2 and any(zeilen):
            b = bytearray(b"\r\n".join(zeilen))
            stelle = zufall.randrange(len(b))
            if art == 0:
                b[stelle] = ZEICHEN[zufall.randrange(len(ZEICHEN))]
            elif art == 1:
                del b[stelle:stelle + 1 + zufall.randrange(8)]
            else:
                b[stelle:stelle] = bytes([ZEICHEN[zufall.randrange(len(ZEICHEN))]])
            zeilen = bytes(b).split(b"\r\n")
        elif art == 3 and len(zeilen) > 1:  # a line twice
            i = zufall.randrange(len(zeilen))
            zeilen.insert(i, zeilen[i])
        elif art == 4 and len(zeilen) > 1:  # a line gone
            del zeilen[zufall.randrange(len(zeilen))]
        elif art == 5 and len(zeilen) > 2:  # two lines swapped
            i, k = zufall.randrange(len(zeilen)), zufall.randrange(len(zeilen))
            zeilen[i], zeilen[k] = zeilen[k], zeilen[i]
        elif art == 6:  # a quoted field takes the value of another: keys twice
            felder = [f for z in zeilen for f in z.split(b",") if f.startswith(b'"') and f.endswith(b'"')]
            if len(felder) > 1:
                i = zufall.randrange(len(zeilen))
                teile = zeilen[i].split(b",")
                k = zufall.randrange(len(teile))
                if teile[k].startswith(b'"'):
                    teile[k] = zufall.choice(felder)
                    zeilen[i] = b",".join(teile)
        elif art == 7:  # a number field changed
            i = zufall.randrange(len(zeilen))
            teile = zeilen[i].split(b",")
            k = zufall.randrange(len(teile))
            if teile[k].lstrip(b"-").isdigit():
                teile[k] = str(zufall.choice([0, -1, 1, 2, 3, 32767, 32768, -32769, 99999999999,
                                              int(teile[k]) + 1, int(teile[k]) - 1])).encode()
                zeilen[i] = b",".join(teile)
        elif any(zeilen):  # cut off
            b = b"\r\n".join(zeilen)
            zeilen = b[:zufall.randrange(len(b))].split(b"\r\n")
    return b"\r\n".join(zeilen)


def Starten(programm, argumente, ordner):
    try:
        p = subprocess.run([programm] + argumente, cwd=ordner, env=UMGEBUNG, capture_output=True, timeout=ZEIT)
        return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")
    except subprocess.TimeoutExpired:
        return None, "", ""


def Saetze(daten):
    return sum(1 for z in daten.split(b"\r\n") if z.strip())


ZEILENENDE = re.compile(rb"\r\n|\r|\n")
ZAHL = re.compile(rb"^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$")


def Felder(zeile):
    """The fields of a line as the readers take them: (quoted, text)."""
    felder, i, n = [], 0, len(zeile)
    while True:
        while i < n and zeile[i] in b" \t":
            i += 1
        if i < n and zeile[i] == 0x22:
            # A quoted text ends at the quote a comma or the line end follows.
            k, ende = i + 1, -1
            while k < n:
                if zeile[k] == 0x22:
                    m = k + 1
                    while m < n and zeile[m] in b" \t":
                        m += 1
                    if m >= n or zeile[m] == 0x2C:
                        ende = k
                        break
                k += 1
            felder.append((True, zeile[i + 1:ende if ende >= 0 else n]))
            i = ende + 1 if ende >= 0 else n
            while i < n and zeile[i] != 0x2C:
                i += 1
        else:
            j = i
            while i < n and zeile[i] != 0x2C:
                i += 1
            felder.append((False, zeile[j:i].strip(b" \t")))
        if i < n and zeile[i] == 0x2C:
            i += 1
            continue
        return felder


def Wert(feld):
    """A field by its value: what a reader that takes it as a number, a
    flag or a text would write back the same."""
    text = feld[1].strip(b" \t") if not feld[0] else feld[1]
    gross = text.strip().upper()
    if gross in (b"", b"#NULL#", b"#FALSE#", b"FALSE"):
        return 0.0
    if gross in (b"#TRUE#", b"TRUE"):
        return -1.0
    try:
        if gross.startswith(b"&H"):
            return float(int(gross[2:], 16))
        if gross.startswith(b"&O"):
            return float(int(gross[2:], 8))
        if ZAHL.match(gross.strip()):
            z = float(gross)
            if z == z and abs(z) != float("inf"):
                return float("%.7g" % z)
    except ValueError:
        pass
    return text


def Saetze_felder(daten):
    """The records of a file, each as the tuple of its field values."""
    import collections
    return collections.Counter(tuple(Wert(f) for f in Felder(z)) for z in ZEILENENDE.split(daten) if z.strip())


def Feldvergleich(vorher, nachher):
    """Records of vorher that do not come back in nachher, as a text; ""
    when every one does (or the writer turned the file into its newer
    layout)."""
    erste = lambda d: Felder(next((z for z in ZEILENENDE.split(d) if z.strip()), b""))[:1]
    if erste(vorher) != erste(nachher):
        return ""
    fehlen = Saetze_felder(vorher) - Saetze_felder(nachher)
    if not fehlen:
        return ""
    neu = Saetze_felder(nachher) - Saetze_felder(vorher)
    zeigen = lambda c: "\n  ".join(repr(s) for s in list(c.elements())[:4])
    return "fehlt:\n  %s\nneu:\n  %s" % (zeigen(fehlen), zeigen(neu))


def Ordnerinhalt(ordner):
    inhalt = {}
    for name in sorted(os.listdir(ordner)):
        pfad = os.path.join(ordner, name)
        if os.path.isfile(pfad):
            with open(pfad, "rb") as f:
                inhalt[name] = f.read()
    return inhalt


def Absturz(code, fehler):
    return code not in (0, 1, 2) or "Sanitizer" in fehler or "runtime error" in fehler


def EinzelLauf(programm, vorlage, zufall, arbeit):
    """One mutated single file. Returns a list of (kind, text)."""
    with open(vorlage, "rb") as f:
        daten = Mutieren(f.read(), zufall)
    endung = vorlage.rsplit(".", 1)[-1]
    ein, aus, aus2 = (os.path.join(arbeit, n + "." + endung) for n in ("ein", "aus", "aus2"))
    for pfad in (aus, aus2):
        if os.path.exists(pfad):
            os.remove(pfad)
    with open(ein, "wb") as f:
        f.write(daten)
    funde = []
    code, ausgabe, fehler = Starten(programm, [ein, aus], arbeit)
    if code is None:
        return [("Haenger", "")], daten
    if Absturz(code, fehler):
        return [("Absturz", fehler[-2000:])], daten
    with open(ein, "rb") as f:
        if f.read() != daten:
            funde.append(("Eingabe", "die gelesene Datei wurde verändert"))
    if code != 0:
        if os.path.exists(aus):
            funde.append(("Eingabe", "nach einem Fehler wurde die Ausgabe geschrieben"))
        return funde, daten
    if "nicht vollständig" in fehler:
        funde.append(("Eingabe", "als nicht vollständig gelesen gemeldet und doch geschrieben"))
    with open(aus, "rb") as f:
        erst = f.read()
    unterschied = Feldvergleich(daten, erst)
    if unterschied:
        funde.append(("Feld", unterschied))
    # A route macro file read alone names diagrams that are not loaded: the
    # warning about it is not a loss.
    still = not fehler.strip() or (endung == "rfx" and "deren Gleisbild oder Element" in fehler
                                   and "nicht vollständig" not in fehler)
    if still and Saetze(erst) < Saetze(daten):
        funde.append(("Verlust", "still geladen, aber mit weniger Zeilen gespeichert (%d statt %d)"
                      % (Saetze(erst), Saetze(daten))))
    code2, ausgabe2, fehler2 = Starten(programm, [aus, aus2], arbeit)
    if code2 is None:
        return funde + [("Haenger", "beim zweiten Lesen")], daten
    if Absturz(code2, fehler2):
        return funde + [("Absturz", fehler2[-2000:])], daten
    if code2 != 0 or ausgabe2 != ausgabe:
        funde.append(("Verlust", "das Gespeicherte liest sich anders: %r gegen %r %s"
                      % (ausgabe, ausgabe2, fehler2[-500:])))
    elif os.path.exists(aus2):
        with open(aus2, "rb") as f:
            if f.read() != erst:
                funde.append(("Unstet", "zweimal gespeichert, zwei verschiedene Dateien"))
    return funde, daten


def ProjektLauf(programm, vorlage, zufall, arbeit):
    """A copy of a sample project with one of its files mutated, saved in
    place by the tool."""
    ordner = os.path.join(arbeit, "projekt")
    shutil.rmtree(ordner, ignore_errors=True)
    shutil.copytree(os.path.dirname(vorlage), ordner)
    namen = sorted(n for n in os.listdir(ordner) if n.rsplit(".", 1)[-1] in ENDUNGEN + ("rpx",))
    opfer = os.path.join(ordner, zufall.choice(namen))
    with open(opfer, "rb") as f:
        daten = Mutieren(f.read(), zufall)
    with open(opfer, "wb") as f:
        f.write(daten)
    vorher = Ordnerinhalt(ordner)
    daten = vorher
    rpx = os.path.join(ordner, os.path.basename(vorlage))
    code, ausgabe, fehler = Starten(programm, [rpx], ordner)
    if code is None:
        return [("Haenger", "")], daten
    if Absturz(code, fehler):
        return [("Absturz", fehler[-2000:])], daten
    nachher = Ordnerinhalt(ordner)
    if code != 0:
        if nachher != vorher:
            return [("Eingabe", "ein Projekt, das nicht ganz geladen wurde, wurde geschrieben: "
                     + ", ".join(n for n in nachher if nachher[n] != vorher.get(n)))], daten
        return [], daten
    funde = []
    if "nicht vollständig" in fehler:
        funde.append(("Eingabe", "als nicht vollständig gelesen gemeldet und doch gespeichert"))
    if Saetze(nachher.get(os.path.basename(vorlage), b"")) < Saetze(vorher.get(os.path.basename(vorlage), b"")):
        funde.append(("Verlust", "die Projektdatei wurde mit weniger Einträgen gespeichert"))
    for name in sorted(vorher):
        if name not in nachher:
            funde.append(("Verlust", "%s ist nach dem Speichern nicht mehr da" % name))
            continue
        unterschied = Feldvergleich(vorher[name], nachher[name])
        if unterschied:
            funde.append(("Feld", "%s: %s" % (name, unterschied)))
    code2, ausgabe2, fehler2 = Starten(programm, [rpx], ordner)
    if code2 is None:
        return funde + [("Haenger", "beim zweiten Lesen")], daten
    if Absturz(code2, fehler2):
        return funde + [("Absturz", fehler2[-2000:])], daten
    if code2 != 0 or ausgabe2 != ausgabe:
        funde.append(("Verlust", "das gespeicherte Projekt liest sich anders: %r gegen %r" % (ausgabe, ausgabe2)))
    elif Ordnerinhalt(ordner) != nachher:
        funde.append(("Unstet", "zweimal gespeichert, verschiedene Dateien"))
    return funde, daten


def Arbeiter(nummer, programm, ende, saat, funde_ordner, ergebnis):
    einzeln, projekte = Vorlagen()
    zufall = random.Random(saat + nummer)
    arbeit = tempfile.mkdtemp(prefix="dateifuzz-")
    projekte += Eigene_projekte(os.path.join(arbeit, "vorlagen"))
    try:
        while ende == 0 or time.time() < ende:
            projekt = projekte and zufall.random() < 0.25
            vorlage = zufall.choice(projekte if projekt else einzeln)
            lauf = ProjektLauf if projekt else EinzelLauf
            try:
                gefunden, daten = lauf(programm, vorlage, zufall, arbeit)
            except Exception:  # a fault of this script: kept, and the run goes on
                import traceback
                gefunden, daten = [("Skriptfehler", traceback.format_exc())], b""
            ergebnis["laeufe"] += 1
            for art, text in gefunden:
                ergebnis["funde"][art] = ergebnis["funde"].get(art, 0) + 1
                n = sum(ergebnis["funde"].values())
                name = "%s-%d-%d.%s" % (art, nummer, n, vorlage.rsplit(".", 1)[-1])
                if isinstance(daten, dict):
                    # A project: the whole folder as the tool found it.
                    os.makedirs(os.path.join(funde_ordner, name), exist_ok=True)
                    for datei, inhalt in daten.items():
                        with open(os.path.join(funde_ordner, name, datei), "wb") as f:
                            f.write(inhalt)
                else:
                    with open(os.path.join(funde_ordner, name), "wb") as f:
                        f.write(daten)
                with open(os.path.join(funde_ordner, name + ".txt"), "w", encoding="utf-8") as f:
                    herkunft = (os.path.relpath(vorlage, QUELLE) if not vorlage.startswith(arbeit)
                                else "eigenes Projekt " + os.path.basename(os.path.dirname(vorlage)))
                    f.write("Vorlage: %s\n%s\n" % (herkunft, text))
    finally:
        shutil.rmtree(arbeit, ignore_errors=True)


def main():
    argumente = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    argumente.add_argument("--minuten", type=float, default=60)
    argumente.add_argument("-j", type=int, default=2)
    argumente.add_argument("--saat", type=int, default=int(time.time()))
    argumente.add_argument("--ohne-bau", action="store_true")
    argumente.add_argument("--programm", help="another build of ralvento-datei (implies --ohne-bau)")
    argumente.add_argument("--funde", default=os.path.join(QUELLE, "build-asan", "dateifuzz", "funde"))
    a = argumente.parse_args()
    if not a.ohne_bau and not a.programm:
        Bauen()
    programm = os.path.abspath(a.programm or os.path.join(QUELLE, "build-asan", "bin", "ralvento-datei"))
    if not os.access(programm, os.X_OK):
        sys.exit("Nicht gebaut: " + programm)
    os.makedirs(a.funde, exist_ok=True)
    einzeln, projekte = Vorlagen()
    beginn = time.time()
    ende = 0 if a.minuten <= 0 else beginn + a.minuten * 60

    # Worker processes report through dictionaries of a manager (the
    # findings in one of their own, so the workers write back through it).
    import multiprocessing
    verwalter = multiprocessing.Manager()
    ergebnisse, prozesse = [], []
    for i in range(a.j):
        e = verwalter.dict(laeufe=0, funde=verwalter.dict())
        ergebnisse.append(e)
        p = multiprocessing.Process(target=Arbeiter, args=(i, programm, ende, a.saat, a.funde, e))
        p.start()
        prozesse.append(p)
    try:
        for p in prozesse:
            p.join()
    except KeyboardInterrupt:
        for p in prozesse:
            p.terminate()
    laeufe = sum(e["laeufe"] for e in ergebnisse)
    funde = {}
    for e in ergebnisse:
        for art, n in e["funde"].items():
            funde[art] = funde.get(art, 0) + n
    print("Vorlagen: %d Dateien, %d Projekte und 3 eigene; Saat %d" % (len(einzeln), len(projekte), a.saat))
    print("Mutationen: %d in %.0f Minuten (%d Arbeiter)" % (laeufe, (time.time() - beginn) / 60, a.j))
    print("Funde: %s" % (", ".join("%s %d" % kv for kv in sorted(funde.items())) or "keine"))
    if funde:
        print("Abgelegt in " + a.funde)
    return 1 if funde else 0


if __name__ == "__main__":
    signal.signal(signal.SIGINT, signal.default_int_handler)
    sys.exit(main())
