#pragma once

#include <QWidget>

class QTextBrowser;

// The help window: the program's help pages (HTML in the help folder beside
// the program) in a browser of their own, owned by the main window and kept
// open beside it.
class frmHilfe : public QWidget
{
    Q_OBJECT

public:
    explicit frmHilfe(QWidget* parent = nullptr);

    // Context number of the introduction ("&Einführung").
    static constexpr int Einfuehrung = 1010;

    // The page of a help context; 0 and unknown numbers give the contents.
    static QString Seite(int kontext);
    // Shows the page of the context, or the contents page, and brings the
    // window up. A missing help folder or page is said in the window itself.
    void Zeigen(int kontext = 0);
    // The page shown ("" when none could be found).
    QString AktuelleSeite() const;

    QTextBrowser* txtHilfe = nullptr;

private:
    bool m_gefunden = false;
};
