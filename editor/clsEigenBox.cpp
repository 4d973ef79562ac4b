/*
 * Owns the headings and cells of the property grid and turns calls from the cells into signals, so
 * that the window and the editor can react without the cells knowing either.
 */
#include "editor/clsEigenBox.h"

#include "editor/colEigenGruppen.h"
#include "editor/colEigenZellen.h"

clsEigenBox::clsEigenBox(QObject* parent)
    : QObject(parent), m_gruppen(std::make_unique<colEigenGruppen>()), m_zellen(std::make_unique<colEigenZellen>(this))
{
}

clsEigenBox::~clsEigenBox() = default;

void clsEigenBox::Clear()
{
    m_zellen->Clear();
    m_gruppen->Clear();
}

void clsEigenBox::Refresh()
{
    Q_EMIT Aufgefrischt();
}

void clsEigenBox::ZelleGesetzt(clsEigenZelle* zelle)
{
    Q_EMIT ZelleGeaendert(zelle);
}

void clsEigenBox::Geaendert(const QString& key, const QVariant& wert)
{
    Q_EMIT Change(key, wert);
}
