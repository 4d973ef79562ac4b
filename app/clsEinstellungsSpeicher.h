#pragma once

#include <QString>
#include <QStringList>

// The per-user settings store: text values addressed by application, section
// and key. One INI file per application under the user's configuration folder
// (~/.config/Ralvento/<Anwendung>.ini).
class clsEinstellungsSpeicher
{
public:
    static QString Lesen(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                         const QString& vorgabe = QString());
    static void Schreiben(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                          const QString& wert);
    // Removes a key, or the whole section when schluessel is empty.
    static void Loeschen(const QString& anwendung, const QString& abschnitt, const QString& schluessel = QString());
    static QStringList Abschnitte(const QString& anwendung);
    static QStringList Schluessel(const QString& anwendung, const QString& abschnitt);
    // Path of the file that holds an application's settings.
    static QString Datei(const QString& anwendung);

    // Text forms of the store.
    static QString AusBool(bool wert);
    // "True"/"False" and numbers (0 false, others true); vorgabe otherwise.
    static bool ZuBool(const QString& text, bool vorgabe);
    static qint32 ZuLong(const QString& text, qint32 vorgabe);
    static qint16 ZuInteger(const QString& text, qint16 vorgabe);
    static float ZuSingle(const QString& text, float vorgabe);
    static QString AusSingle(float wert);

    static const char* const Organisation;

    // While a Stapel lives, every read and write of its application goes
    // through one open store, written to disk once when it ends.
    class Stapel
    {
    public:
        explicit Stapel(const QString& anwendung);
        ~Stapel();
        Stapel(const Stapel&) = delete;
        Stapel& operator=(const Stapel&) = delete;

    private:
        QString m_anwendung;
    };

private:
    clsEinstellungsSpeicher() = delete;
};
