#pragma once

#include <QObject>
#include <QString>

// A decoder type of the catalogue. Built-in types have numbers up to 10000,
// types made by the user a clock number above that.
class clsDecoder : public QObject
{
    Q_OBJECT

public:
    explicit clsDecoder(QObject* parent = nullptr) : QObject(parent) {}

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    qint32 DecoderID() const { return m_decoderID; }
    void setDecoderID(qint32 id) { m_decoderID = id; }

private:
    QString m_key;
    qint32 m_decoderID = 0;
};
