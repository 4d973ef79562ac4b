#pragma once

#include <QObject>
#include <QString>

#include <memory>

class colEOptionen;

// A decision tree.
class clsEBaum : public QObject
{
    Q_OBJECT

public:
    explicit clsEBaum(QObject* parent = nullptr);
    ~clsEBaum() override;

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // The tree's options, created on first use.
    colEOptionen* EOptionen();

private:
    QString m_key;
    std::unique_ptr<colEOptionen> m_optionen;
};
