#pragma once

#include "app/clsRohfeld.h"

#include <QObject>
#include <QPointer>
#include <QString>

class clsBahnhof;
class clsZugbox;

// One station, entry or exit track of a station: a train-number box,
// named by the keys of its diagram and element.
class clsBahnhofsgleis : public QObject
{
    Q_OBJECT

public:
    explicit clsBahnhofsgleis(QObject* parent = nullptr);
    ~clsBahnhofsgleis() override;

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    QString GleisBildKey() const { return m_gleisBildKey; }
    void setGleisBildKey(const QString& key) { m_gleisBildKey = key; }
    QString ZugBoxKey() const { return m_zugBoxKey; }
    void setZugBoxKey(const QString& key) { m_zugBoxKey = key; }
    clsZugbox* ZugBox() const;
    void setZugBox(clsZugbox* box);
    clsBahnhof* pBahnhof() const;
    void setpBahnhof(clsBahnhof* bahnhof);
    bool BinBfGleis() const { return m_binBfGleis; }
    void setBinBfGleis(bool wert) { m_binBfGleis = wert; }

    // Element key and diagram key of the track's box for the station record:
    // those of the linked box, else the keys the track was read with.
    QString BoxElementKey() const;
    QString BoxGleisBildKey() const;
    // The reserved fields of the file's line, written back as they were read.
    const clsRohfelder<3>& Reserviert() const { return m_reserviert; }
    void setReserviert(const clsRohfelder<3>& felder) { m_reserviert = felder; }

private:
    QString m_key;
    QString m_gleisBildKey;
    QString m_zugBoxKey;
    QPointer<clsZugbox> m_zugBox;
    QPointer<clsBahnhof> m_bahnhof;
    bool m_binBfGleis = false;
    clsRohfelder<3> m_reserviert;
};
