#pragma once

#include <QObject>
#include <QPointer>

class clsElemente;

// One cell of a block to light: an element and the parts of its cell
// (1 left, 2 bottom, 4 right, 8 top, 16 centre).
class clsLeuchtSchritt : public QObject
{
    Q_OBJECT

public:
    explicit clsLeuchtSchritt(QObject* parent = nullptr);
    ~clsLeuchtSchritt() override;

    clsElemente* Element() const;
    void setElement(clsElemente* element);
    qint16 Symbol() const { return m_symbol; }
    void setSymbol(qint16 symbol) { m_symbol = symbol; }

private:
    QPointer<clsElemente> m_element;
    qint16 m_symbol = 0;
};
