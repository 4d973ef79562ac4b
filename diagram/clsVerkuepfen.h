#pragma once

#include "app/clsRohfeld.h"

#include <QObject>
#include <QPointer>

class clsDateiLeser;
class clsDateiSchreiber;
class clsElemente;

// The level link of a continuation element: the diagram and the cell of the
// partner continuation element, and the direction the link may be travelled.
class clsVerkuepfen : public QObject
{
    Q_OBJECT

public:
    explicit clsVerkuepfen(QObject* parent = nullptr) : QObject(parent) {}

    // 0 both ways, 1 into the other diagram, 2 out of it.
    qint16 Richtung() const { return m_richtung; }
    void setRichtung(qint16 richtung) { m_richtung = richtung; }
    clsElemente* PClass() const;
    void setPClass(clsElemente* element);
    qint16 y() const { return m_y; }
    void sety(qint16 y);
    qint16 x() const { return m_x; }
    void setx(qint16 x);
    // Identity number of the diagram the link leads to; its key is "GB"
    // followed by this number.
    qint32 GegenID() const { return m_gegenID; }
    void setGegenID(qint32 id);

    void Speichern(clsDateiSchreiber& datei) const;
    // Five items in "Version 1.1", three otherwise. True when the line was
    // read whole.
    bool Laden(clsDateiLeser& datei, const QString& version);

private:
    qint32 m_gegenID = 0;
    qint16 m_x = 0;
    qint16 m_y = 0;
    qint16 m_richtung = 0;
    // The reserved field of the file's line, written back as it was read.
    clsRohfeld m_frei;
    QPointer<clsElemente> m_pclass;
};
