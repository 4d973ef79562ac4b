#include "locos/ui/modLokFenster.h"

#include "locos/clsDecoderVerwaltung.h"
#include "locos/clsLokomotiven.h"
#include "locos/ui/frmDecoder.h"
#include "locos/ui/frmDecoderEigenschaften.h"
#include "locos/ui/frmLokEditor.h"
#include "locos/ui/frmLokverwaltung.h"

#include <QPointer>

namespace modLokFenster {

void Einrichten(QWidget* hauptfenster)
{
    const QPointer<QWidget> eigner(hauptfenster);
    clsLokomotiven::setLokVWFabrik(
        [eigner]() -> clsLokVWAnzeige* { return new frmLokverwaltung(eigner); });
    clsLokomotiven::setEditorFabrik([eigner]() -> clsLokEditorAnzeige* { return new frmLokEditor(eigner); });
    clsDecoderVerwaltung::setListenFabrik([eigner]() -> clsDecoderAnzeige* { return new frmDecoder(eigner); });
    clsDecoderVerwaltung::setDefinitionFabrik(
        [eigner]() -> clsDecoderEigenschaftenAnzeige* { return new frmDecoderEigenschaften(eigner); });
}

void Abbauen()
{
    clsLokomotiven::setLokVWFabrik(nullptr);
    clsLokomotiven::setEditorFabrik(nullptr);
    clsDecoderVerwaltung::setListenFabrik(nullptr);
    clsDecoderVerwaltung::setDefinitionFabrik(nullptr);
}

}
