#pragma once

#include <QString>

class clsProjektbaum;
class clsSenden;

// The device nodes of the project tree, under which the feedback registry
// and the switching-address registry hang their entries, and the
// re-mapping of device numbers that name no configured device.
namespace modGeraeteKnoten {

// The folder a registry keeps below a device node: key prefix ("Rückmelder"
// or "Weichen"; the device number follows), text and image.
struct Ordner
{
    QString praefix;
    QString text;
    QString bild;
};
Ordner Rueckmelder();
Ordner Weichen();

// Key of a device's node and of its folder.
QString GeraeteKey(qint32 nummer);
QString OrdnerKey(const Ordner& ordner, qint32 nummer);

// Settles a record's device number without touching the tree: a configured
// device keeps its number (true; istDefault tells whether it is the default
// device); a missing one is re-mapped once per program run (asking the user
// when two or more devices are configured); 0 becomes the default device's
// number.
bool NummerKlaeren(clsSenden* senden, qint16& nummer, bool* istDefault = nullptr);

// Settles the device number of a record whose folder node is missing: a
// configured device keeps its number; a missing one is re-mapped once per
// program run (asking the user when two or more devices are configured);
// 0 becomes the default device's number. Then builds the device node under
// "Anlage" and the folder below it. nummer holds the number the nodes stand
// under afterwards.
void GeraetEintragen(clsSenden* senden, qint16& nummer, const Ordner& ordner);

// Hangs the node key (text, image; closed, its children sorted) into the
// device's folder unless the tree has it already; a missing folder is made
// first with GeraetEintragen, which may re-map nummer (also when the node
// exists already). Returns the project
// tree, or nullptr when there is none, when it went while the device choice
// was open, or when the folder could not be made.
clsProjektbaum* KnotenEintragen(clsSenden* senden, qint16& nummer, const Ordner& ordner, const QString& key,
                                const QString& text, const QString& bild);

}
