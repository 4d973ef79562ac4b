/*
 * Turns typed console words into numbers and contact states for the simulated stations.
 * Rueckmeldebefehl checks the words with Zahl and hands accepted values to the caller's callbacks,
 * while KontaktSetzen changes one contact's bit in a module map. Nothing is stored here: the map
 * and the callbacks belong to the caller.
 */
#include "tools/zentrale/modSimRahmen.h"

namespace modSimRahmen {

QByteArray Byte(int wert)
{
    return QByteArray(1, char(wert & 0xFF));
}

int Zahl(const QString& text, bool* ok)
{
    const QString t = text.trimmed().toLower();
    if (t.startsWith(QLatin1String("0x")))
        return t.mid(2).toInt(ok, 16);
    // Base 10 is fixed, so "010" is ten and not octal eight.
    return t.toInt(ok, 10);
}

QStringList Woerter(const QString& zeile)
{
    return zeile.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

int KontaktSetzen(QMap<int, QPair<int, int>>& module, int nummer, bool belegt)
{
    if (nummer < 1)
        return 0;
    // Contact 20 gives module 19 / 16 + 1 = 2 and place 3, so bit 1 << 4 of the first row; contact
    // 9 is bit 7 of the second row in module 1.
    const int modul = (nummer - 1) / 16 + 1;
    const int stelle = (nummer - 1) % 16;
    QPair<int, int> werte = module.value(modul, qMakePair(0, 0));
    int& reihe = stelle < 8 ? werte.first : werte.second;
    const int bit = 1 << (7 - stelle % 8);
    reihe = belegt ? (reihe | bit) : (reihe & ~bit);
    module[modul] = werte;
    return modul;
}

QString Rueckmeldebefehl(const QStringList& w, int hoechstesModul, const std::function<void(int, bool)>& kontakt,
                         const std::function<void(int, int, int)>& s88, const QString& s88Text)
{
    if (w.isEmpty())
        return QString();
    const QString befehl = w[0].toLower();
    bool ok1 = false, ok2 = false, ok3 = false;
    if (befehl == QLatin1String("kontakt") && w.size() == 3) {
        const int nr = Zahl(w[1], &ok1);
        if (!ok1 || nr < 1 || nr > hoechstesModul * 16)
            return QStringLiteral("Ungültige Kontaktnummer");
        const bool an = w[2].toLower() == QLatin1String("an");
        kontakt(nr, an);
        return QStringLiteral("Kontakt %1 %2").arg(nr).arg(an ? QStringLiteral("belegt") : QStringLiteral("frei"));
    }
    if (befehl == QLatin1String("s88") && w.size() == 4) {
        const int m = Zahl(w[1], &ok1), r1 = Zahl(w[2], &ok2), r2 = Zahl(w[3], &ok3);
        if (!ok1 || !ok2 || !ok3 || m < 1 || m > hoechstesModul)
            return QStringLiteral("Ungültige Werte");
        s88(m, r1, r2);
        return QStringLiteral("Modul %1 ").arg(m) + s88Text;
    }
    // Also reached when a known command has the wrong number of words; bad values return a message
    // instead.
    return QString();
}

QString Rueckmeldehilfe()
{
    return QStringLiteral("  kontakt <nr> an|aus       Rückmeldekontakt (1 = Modul 1, Kontakt 1)\n"
                          "  s88 <modul> <r1> <r2>     Zustand eines Moduls (Zahlen dezimal oder 0x..)\n");
}

}
