#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

// The program's own pictures, drawn in code: the toolbar images (imlToolbar),
// the project-tree images (imlProExp), the window icon, the two drag icons
// and the pictures of the splash and about windows.
class clsBilder
{
public:
    // Keys of the two image lists, in their order.
    static QStringList WerkzeugSchluessel();
    static QStringList ProjektSchluessel();

    // 16 x 16 images by key; a null pixmap for an unknown key.
    static QPixmap Werkzeugbild(const QString& key);
    static QPixmap Projektbild(const QString& key);

    static QIcon Programmsymbol();
    // Picture of the program at the given edge length.
    static QPixmap Programmbild(int groesse);
    // 32 x 32 drag icons: a train (picZugCur) and start/target (picStartZielIcon).
    static QPixmap ZugCur();
    static QPixmap StartZielIcon();
    // The picture of the splash window.
    static QPixmap Titelbild(const QSize& groesse);

private:
    clsBilder() = delete;
};
