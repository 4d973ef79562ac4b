#include "stations/clsBFZug.h"

#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "stations/clsBahnhof.h"
#include "stations/colKZuege.h"
#include "trains/clsZugTyp.h"

namespace {
QString ElementKeyVon(const clsZugbox* box)
{
    return box && box->PClass() ? box->PClass()->Key() : QString();
}

QString GleisBildKeyVon(const clsZugbox* box)
{
    return box && box->PClass() && box->PClass()->ParentGBild() ? box->PClass()->ParentGBild()->Key() : QString();
}
}

clsBFZug::clsBFZug(QObject* parent) : QObject(parent) {}

clsBFZug::~clsBFZug() = default;

clsZugTyp* clsBFZug::NeuZugTyp() const
{
    return m_neuZugTyp.data();
}

void clsBFZug::setNeuZugTyp(clsZugTyp* typ)
{
    // The key stays when the type leaves the list (its file is replaced).
    m_neuZugTyp = typ;
    m_neuZugTypGelesen = typ ? typ->Key() : QString();
}

QString clsBFZug::NeuZugTypKey() const
{
    return m_neuZugTyp ? m_neuZugTyp->Key() : m_neuZugTypGelesen;
}

clsZugbox* clsBFZug::Einfahrzugbox() const
{
    return m_einfahrzugbox.data();
}

void clsBFZug::setEinfahrzugbox(clsZugbox* box)
{
    m_einfahrzugbox = box;
    m_einfahrElementKey = ElementKeyVon(box);
    m_einfahrGleisBildKey = GleisBildKeyVon(box);
}

clsZugbox* clsBFZug::BhfZugbox() const
{
    return m_bhfZugbox.data();
}

void clsBFZug::setBhfZugbox(clsZugbox* box)
{
    m_bhfZugbox = box;
    m_bhfElementKey = ElementKeyVon(box);
    m_bhfGleisBildKey = GleisBildKeyVon(box);
}

QString clsBFZug::EinfahrElementKey() const
{
    return m_einfahrzugbox && m_einfahrzugbox->PClass() ? ElementKeyVon(m_einfahrzugbox) : m_einfahrElementKey;
}

QString clsBFZug::EinfahrGleisBildKey() const
{
    return m_einfahrzugbox && m_einfahrzugbox->PClass() ? GleisBildKeyVon(m_einfahrzugbox) : m_einfahrGleisBildKey;
}

QString clsBFZug::BhfElementKey() const
{
    return m_bhfZugbox && m_bhfZugbox->PClass() ? ElementKeyVon(m_bhfZugbox) : m_bhfElementKey;
}

QString clsBFZug::BhfGleisBildKey() const
{
    return m_bhfZugbox && m_bhfZugbox->PClass() ? GleisBildKeyVon(m_bhfZugbox) : m_bhfGleisBildKey;
}

void clsBFZug::setGeleseneKeys(const QString& einfahrElement, const QString& einfahrGleisBild,
                               const QString& bhfElement, const QString& bhfGleisBild)
{
    m_einfahrElementKey = einfahrElement;
    m_einfahrGleisBildKey = einfahrGleisBild;
    m_bhfElementKey = bhfElement;
    m_bhfGleisBildKey = bhfGleisBild;
}

colKZuege* clsBFZug::KZuege()
{
    if (!m_kzuege)
        m_kzuege = std::make_unique<colKZuege>();
    return m_kzuege.get();
}

void clsBFZug::setKZuege(std::unique_ptr<colKZuege> liste)
{
    m_kzuege = std::move(liste);
}

clsBahnhof* clsBFZug::ParentClass() const
{
    return m_parent.data();
}

void clsBFZug::setParentClass(clsBahnhof* bahnhof)
{
    m_parent = bahnhof;
}
