#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class clsDateiLeser;
class clsDateiSchreiber;
class clsElemente;
class clsGleisbild;

// One step of a route macro: a turnout and the position the macro wants
// for it. A diagram step names a turnout cell of a diagram of the project;
// an address-only step stands in the hidden diagram "System" and names a
// switching address that no diagram shows.
//
// The step keeps the keys of its diagram and element besides the objects:
// the element that stands in the cell now is looked up by key, and a step
// whose diagram or element was not found when the file was read keeps its
// keys and is written back as it was read.
class clsSchritt : public QObject
{
    Q_OBJECT

public:
    explicit clsSchritt(QObject* parent = nullptr);
    ~clsSchritt() override;

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // The step is a protecting turnout: its turnout being locked by a route
    // does not stop the macro, the step is then left out.
    bool Schutzweiche() const { return m_schutzweiche; }
    void setSchutzweiche(bool wert) { m_schutzweiche = wert; }
    // The switching address of an address-only step; 0 for a diagram step.
    qint16 Adresse() const { return m_adresse; }
    void setAdresse(qint16 adresse) { m_adresse = adresse; }
    // A mark of the step's owner: the macro editor's marker, or the way
    // search's entry direction (negative once the turnout's other position
    // was tried, or when it has none to try).
    qint32 MarkierungsID() const { return m_markierung; }
    void setMarkierungsID(qint32 wert) { m_markierung = wert; }
    // How many other positions the way search has tried at the step.
    qint16 Versuche() const { return m_versuche; }
    void setVersuche(qint16 wert) { m_versuche = wert; }
    // The turnout cell (its key is kept); none for an address-only step,
    // whose element key is "E" followed by its address.
    clsElemente* Element() const;
    void setElement(clsElemente* element);
    // Wanted position: 0 straight, -1 diverging; for a three-way turnout
    // -1 or 1 the first branch, 2 the second.
    qint16 Stellung() const { return m_stellung; }
    void setStellung(qint16 stellung) { m_stellung = stellung; }
    // The diagram of the element, or "System" (its key is kept).
    clsGleisbild* Gleisbild() const;
    void setGleisbild(clsGleisbild* gleisbild);

    // The keys of the diagram and the element as the step knows them, also
    // when the diagram or the element is gone or was not found.
    QString GleisbildKey() const { return m_gleisbildKey; }
    QString ElementKey() const { return m_elementKey; }
    // Takes the keys of another step (a copy of it).
    void KeysUebernehmen(const clsSchritt& quelle)
    {
        m_gleisbildKey = quelle.m_gleisbildKey;
        m_elementKey = quelle.m_elementKey;
        m_elementKeyGelesen = quelle.m_elementKeyGelesen;
    }
    // A step of the hidden diagram "System".
    bool Adressschritt() const;
    // The element that stands in the step's cell of its diagram now,
    // nullptr when none does (or for an address-only step).
    clsElemente* LebendesElement() const;

    // The step record (six fields); a step that knows no diagram writes
    // nothing. An address-only step's element key is the one it was read
    // with, or for a step made in the editor "E" followed by its address.
    void Speichern(clsDateiSchreiber& datei) const;
    // Reads the step record of the file's layout ("Version 1.0": five
    // fields, no protecting turnout; "Version 1.1": six) and finds its
    // diagram and element in the project. False when the record was not
    // read whole.
    bool Laden(clsDateiLeser& datei, const QString& version);
    // Written when the macro is saved.
    bool Schreibbar() const { return !m_gleisbildKey.isEmpty(); }

private:
    QString m_key;
    QPointer<clsGleisbild> m_gleisbild;
    QString m_gleisbildKey;
    QPointer<clsElemente> m_element;
    QString m_elementKey;
    // The element key came from the file (and is written back as read).
    bool m_elementKeyGelesen = false;
    qint16 m_stellung = 0;
    qint32 m_markierung = 0;
    qint16 m_versuche = 0;
    qint16 m_adresse = 0;
    bool m_schutzweiche = false;
};
