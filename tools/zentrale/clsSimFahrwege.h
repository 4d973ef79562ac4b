#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <functional>

// The motion model of a simulated command station: a locomotive with a way
// passes its contacts in order, one at each feedback read that reaches the
// next contact while it runs or ran since the read before (a braking train
// rolls on to the next contact); the contact passed before is freed at the
// same read. A standing locomotive keeps its contact occupied. A new way
// replaces the old one (the contact it occupies stays); given to a standing
// locomotive, it waits for the next speed.
//
// Not guarded: the command station that owns it calls it under its own lock.
class clsSimFahrwege
{
public:
    void setFahrweg(int adresse, const QList<int>& kontakte);
    // The contacts of the way not passed yet.
    QList<int> Fahrweg(int adresse) const;
    // The locomotive got a speed (0: it stands).
    void setFahrstufe(int adresse, int fahrstufe);
    int Fahrstufe(int adresse) const;

    // One feedback read of a module (0: of every module): every locomotive
    // that runs or rolls and whose next contact lies in it passes that
    // contact in the module states (module number: first and second data
    // byte). Returns the modules changed; each step is told to beobachten.
    QList<int> Bewegen(QMap<int, QPair<int, int>>& module, int modul,
                       const std::function<void(const QString&)>& beobachten);

private:
    struct Weg
    {
        QList<int> offen;
        int belegt = 0;
        bool gerollt = false;
    };
    QHash<int, Weg> m_wege;
    QHash<int, int> m_fahrstufen;
};
