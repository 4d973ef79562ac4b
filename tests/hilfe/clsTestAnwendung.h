#pragma once

#include "app/clsKelmEdit.h"
#include "clsTestRegistrierung.h"

#include <memory>

class clsGleisbild;
class clsZug;
class clsZugTyp;

// A root for one test: installed as the application, with recording
// registries in its router. Removed again when the object goes.
class clsTestAnwendung
{
public:
    clsTestAnwendung();
    ~clsTestAnwendung();

    clsKelmEdit* operator->() const { return m_anwendung.get(); }
    clsKelmEdit* Anwendung() const { return m_anwendung.get(); }
    clsTestWeichensteuerung* Weichen() const { return m_weichen; }
    clsTestRueckmelden* Rueckmelder() const { return m_rueckmelder; }
    clsTestLoksteuerung* Loks() const { return m_loks; }

    // A new diagram in the collection (caption and identity given).
    clsGleisbild* NeuesGleisbild(qint32 id = 1215304012, const QString& caption = QStringLiteral("Gleisbild1"));
    // A train type and a train in the train manager.
    clsZugTyp* NeuerZugTyp(const QString& kuerzel);
    clsZug* NeuerZug(const QString& key, clsZugTyp* typ, qint32 nummer);

private:
    std::unique_ptr<clsKelmEdit> m_anwendung;
    clsTestWeichensteuerung* m_weichen = nullptr;
    clsTestRueckmelden* m_rueckmelder = nullptr;
    clsTestLoksteuerung* m_loks = nullptr;
};
