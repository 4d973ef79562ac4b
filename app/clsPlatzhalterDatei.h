#pragma once

#include <QString>

#include <utility>

// The data file of a list whose records the program does not read yet
// (decisions). Its
// manager keeps the path here: the project lists the file as before, the file
// stays as it is, and saving it under another name copies it there. Once a
// manager reads and writes its records itself, it needs none of this.
class clsPlatzhalterDatei
{
public:
    // How the manager's file dialogs look.
    struct Art
    {
        QString filter; // "Kelm-Lokomotiven *.rlx|*.rlx"
        QString endung; // "rlx"
    };

    explicit clsPlatzhalterDatei(Art art) : m_art(std::move(art)) {}

    // Path of the file, "" when none.
    QString DateiPfad() const { return m_pfad; }
    void setDateiPfad(const QString& pfad);
    // The file name of DateiPfad (everything after the last separator).
    QString Datei() const;
    // A file is held whose records were not read: it is kept as it is.
    bool Ungelesen() const { return m_ungelesen; }

    // Takes the file: pfad when given, else the known path, else one chosen
    // in the open dialog (cancel: nothing changes, false). A file that does
    // not exist gives false, with the message for a missing folder when its
    // folder is missing too.
    bool Laden(const QString& pfad);
    // Chooses where to save as the managers do: pfad when given and not
    // speichernUnter; else the known path; else (and with speichernUnter
    // always) a file chosen in the save dialog (cancel: false, nothing
    // written). A held file is copied to a new place; false with a message
    // when that fails.
    bool Speichern(const QString& pfad, bool speichernUnter);
    // Forgets the file (the project was closed or the list replaced).
    void Vergessen();

private:
    Art m_art;
    QString m_pfad;
    bool m_ungelesen = false;
};
