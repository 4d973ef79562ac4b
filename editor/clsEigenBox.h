#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class clsEigenZelle;
class colEigenGruppen;
class colEigenZellen;

// The property grid without its window: group headings and cells in the
// order they were added, each cell under the heading added last before it.
// The window shows it (after every Refresh) and hands the user's commits
// back to the cells; tests read it directly.
class clsEigenBox : public QObject
{
    Q_OBJECT

public:
    explicit clsEigenBox(QObject* parent = nullptr);
    ~clsEigenBox() override;

    colEigenZellen* Cells() const { return m_zellen.get(); }
    colEigenGruppen* Groups() const { return m_gruppen.get(); }
    // Removes every cell and every heading.
    void Clear();
    // The grid shows what it holds now.
    void Refresh();

    // Help topic of the grid (0: none).
    int HelpContextID() const { return m_hilfe; }
    void setHelpContextID(int thema) { m_hilfe = thema; }

    // The cell that was given the input focus last, while it exists.
    clsEigenZelle* Fokus() const { return m_fokus.data(); }
    void setFokus(clsEigenZelle* zelle) { m_fokus = zelle; }

    // From the cells: something of a cell was set, and the user committed
    // a new value to the cell with this key.
    void ZelleGesetzt(clsEigenZelle* zelle);
    void Geaendert(const QString& key, const QVariant& wert);

Q_SIGNALS:
    // The user changed the value of a cell (key empty for a cell without one).
    void Change(const QString& key, const QVariant& wert);
    // Refresh: the grid shows its cells anew.
    void Aufgefrischt();
    // Value, caption, entries or flags of a shown cell were set.
    void ZelleGeaendert(clsEigenZelle* zelle);

private:
    std::unique_ptr<colEigenGruppen> m_gruppen;
    std::unique_ptr<colEigenZellen> m_zellen;
    QPointer<clsEigenZelle> m_fokus;
    int m_hilfe = 0;
};
