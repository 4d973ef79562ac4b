#pragma once

#include "app/colSammlung.h"
#include "diagram/clsGleisbild.h"

// The project's diagrams, each stored under its own key.
class colGleisbilder : public colSammlung<clsGleisbild>
{
public:
    using colSammlung<clsGleisbild>::Add;

    // Without a diagram: makes a new one with a caption "Gleisbild" and a
    // running number (an empty key is set to "GB" and that number) and a
    // free identity number. With a diagram: stores it as it is, unless a
    // diagram with its key is stored already. Adds its project-tree node
    // (not for "System"), shows it when asked and returns it.
    clsGleisbild* Add(QString& key, bool zeigen, std::unique_ptr<clsGleisbild> gleisbild = nullptr);

    qint16 Zaehler() const { return m_zaehler; }

private:
    qint16 m_zaehler = 0;
};
