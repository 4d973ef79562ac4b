#pragma once

#include "tools/zentrale/clsSimulatorPersoenlichkeit.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

// A command station on a pseudo-terminal, for tests and for trying the
// program without hardware. It opens a pty, gives its device path (Pfad) for
// the driver to open, and answers on its own thread as its personality says.
// It reads the line settings the driver chose from its side of the pty and
// takes bytes only when the line runs at the personality's rate; bytes at
// another rate are garbled on a real line and are dropped here.
class clsZentralenSimulator
{
public:
    explicit clsZentralenSimulator(std::unique_ptr<clsSimulatorPersoenlichkeit> persoenlichkeit);
    ~clsZentralenSimulator();
    clsZentralenSimulator(const clsZentralenSimulator&) = delete;
    clsZentralenSimulator& operator=(const clsZentralenSimulator&) = delete;

    // Opens the pty and starts answering; false with Fehlertext() on failure.
    bool Starten();
    void Beenden();
    // Device path of the driver's side of the pty (for example /dev/pts/3).
    QString Pfad() const { return m_pfad; }
    QString Fehlertext() const { return m_fehlertext; }

    clsSimulatorPersoenlichkeit& Persoenlichkeit() { return *m_persoenlichkeit; }
    template <class T>
    T& Als()
    {
        return static_cast<T&>(*m_persoenlichkeit);
    }

    // Bytes received at the right rate, and at a wrong rate, since the last
    // ProtokollLeeren.
    QByteArray Empfangen() const;
    QByteArray Verworfen() const;
    void ProtokollLeeren();
    // Rate of the line when the last byte came (0: none yet).
    qint32 Leitungsrate() const { return m_leitungsrate.load(); }
    // Bytes read from the line and handled (answered) so far, at any rate:
    // once it equals what the driver wrote (clsSerielleSchnittstelle::
    // Geschrieben), the station has every command the driver sent.
    qint64 Erhalten() const { return m_erhalten.load(); }
    // Writes bytes to the driver at once (garbage, late answers).
    void Senden(const QByteArray& daten);
    // A silent command station receives but never answers.
    void setStumm(bool stumm) { m_stumm = stumm; }
    bool Stumm() const { return m_stumm.load(); }

    // Console: one typed line; returns the text to show. Knows "roh", "stumm"
    // and "hilfe" itself and hands everything else to the personality.
    QString Handbefehl(const QString& zeile);

private:
    void Lauf();
    void Verarbeiten(const unsigned char* daten, int anzahl);
    void Schreiben(const QByteArray& daten);

    std::unique_ptr<clsSimulatorPersoenlichkeit> m_persoenlichkeit;
    int m_master = -1;
    int m_slave = -1;
    int m_wecker[2] = { -1, -1 };
    QString m_pfad;
    QString m_fehlertext;
    std::thread m_faden;
    std::atomic<bool> m_ende{ false };
    std::atomic<bool> m_stumm{ false };
    std::atomic<qint32> m_leitungsrate{ 0 };
    std::atomic<qint64> m_erhalten{ 0 };
    mutable std::mutex m_sperre;
    std::mutex m_schreibsperre;
    QByteArray m_empfangen;
    QByteArray m_verworfen;
};
