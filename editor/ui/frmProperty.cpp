/*
 * Wraps the property grid in a tool window and translates between the twips its callers use and
 * the pixels Qt uses. The grid gets its box in the constructor and loses it in Entladen. A close
 * by the user reports the window's place to the editor, while Verbergen hands the place back to
 * its caller and Entladen reports nothing.
 */
#include "editor/ui/frmProperty.h"

#include "editor/clsEigenEdit.h"
#include "editor/ui/clsEigenGitter.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {
// Twips to a pixel.
constexpr int EigenTwipsJePixel = 15;
}

frmProperty::frmProperty(clsEigenEdit* editor, QWidget* parent) : QWidget(parent, Qt::Tool), m_parent(editor)
{
    setObjectName(QStringLiteral("frmProperty"));
    setWindowTitle(QStringLiteral("Eigenschaften"));
    resize(290, 380);

    prbEigen = new clsEigenGitter(this);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(prbEigen);
    prbEigen->setBox(editor ? editor->prbEigen() : nullptr);
}

frmProperty::~frmProperty() = default;

clsEigenEdit* frmProperty::ParentClass() const
{
    return m_parent.data();
}

void frmProperty::Zeigen(float links, float oben)
{
    // 157 twips give pixel 10, 158 give 11.
    move(qRound(links / EigenTwipsJePixel), qRound(oben / EigenTwipsJePixel));
    show();
    raise();
}

void frmProperty::Verbergen(float& links, float& oben)
{
    links = float(x() * EigenTwipsJePixel);
    oben = float(y() * EigenTwipsJePixel);
    hide();
}

void frmProperty::Entladen()
{
    // Flag and pointer change first, so a close event that still arrives before deleteLater takes
    // effect finds no editor to report to.
    m_entladen = true;
    m_parent = nullptr;
    prbEigen->setBox(nullptr);
    hide();
    deleteLater();
}

void frmProperty::closeEvent(QCloseEvent* ereignis)
{
    // The program only hides the window; closing it is the user's.
    ereignis->accept();
    if (m_parent && !m_entladen)
        m_parent->FormGeschlossen(float(x() * EigenTwipsJePixel), float(y() * EigenTwipsJePixel));
}

void frmProperty::keyPressEvent(QKeyEvent* ereignis)
{
    if (ereignis->key() == Qt::Key_F1) {
        Q_EMIT HilfeGewuenscht(m_parent ? m_parent->Hilfethema() : 0);
        return;
    }
    QWidget::keyPressEvent(ereignis);
}
