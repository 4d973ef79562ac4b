#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

// Random layouts for the random checkers, as texts for the fixture builder
// (clsTestGleisplan). A layout is two or three lines across, laid out in
// slabs from left to right; each slab gives the lines plain track or one
// feature:
// - blocks: a box with an exit signal to either side and a contact
//   between box and signal;
// - crossovers between two lines, with left and right turnouts, a
//   three-way turnout to both neighbours, or across a middle line over a
//   one-cell level crossing (25, 27);
// - a scissors crossover whose two ways cross on a two-cell crossing side
//   by side (112, 116, 120);
// - two neighbouring lines swapping places over a two-cell crossing one
//   above the other (104, 105, 106);
// - a double slip (16, 20) on the middle line, joined up and down to the
//   other two;
// - a passing loop beside a line, left by turnouts, Y turnouts or
//   three-way turnouts, with a block of its own;
// - a level link into a second diagram;
// - at the right end, buffer stops or a reversing loop that comes back
//   into the branch of a turnout of its own line.
// Every turnout and signal has an address of its own (signals of the
// "Einfahrsignal" and "Ausfahrsignal" kinds two); every contact has a
// feedback number of its own, module 0 now and then (it counts as 1), and
// the train function 111 on both sides. In every other layout some
// contacts are track sections, and some plain track cells monitoring
// limits. Trains stand in some boxes.
class clsZufallsanlage
{
public:
    explicit clsZufallsanlage(quint32 saat);

    // The diagrams: the first, and a second one when a level link was laid.
    QStringList Texte;
    // The names of the cells the text gives, by kind.
    QStringList Signale;
    QStringList Weichen;
    QStringList Boxen;
    QStringList Kontakte;
    // The trains ("Z1", ...) and the boxes they stand in.
    QHash<QString, QString> Zuege;
    // Exit functions of the boxes (left/top and right/bottom side): 0, 201
    // or 202.
    QHash<QString, QPair<int, int>> Ausfahrten;
    // Blocks reserved ahead for the decision in advance (0 to 2).
    int VorBlockSchritte = 1;
    // The free-report delay in seconds (0.5 to 1.5).
    float Freimeldezeit = 1;

    // Everything above, readable, for a report.
    QString Beschreibung() const;

private:
    void Aufbauen();

    QRandomGenerator m_zufall;
    quint32 m_saat;
};
