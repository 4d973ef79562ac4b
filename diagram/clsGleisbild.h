#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class clsGleisbildAnzeige;
class colElemente;

// One track diagram: its element grid, its file and its window. The window
// is reached through clsGleisbildAnzeige only; without a window factory
// (tools, tests) a diagram has none.
class clsGleisbild : public QObject
{
    Q_OBJECT

public:
    using AnzeigeFabrik = std::function<std::unique_ptr<clsGleisbildAnzeige>(clsGleisbild*)>;

    explicit clsGleisbild(QObject* parent = nullptr);
    // Drops the grid (every element unregisters), then the window.
    ~clsGleisbild() override;

    // "GB" followed by IDNummer, or "System" for the hidden diagram.
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // Storing the name also sets the window title and the project-tree node,
    // unless the name is "System" or the diagram has no key yet.
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    qint32 IDNummer() const { return m_idNummer; }
    void setIDNummer(qint32 nummer) { m_idNummer = nummer; }
    // Full path of the diagram's file, "" until loaded or saved.
    QString Pfad() const { return m_pfad; }
    void setPfad(const QString& pfad) { m_pfad = pfad; }
    qint32 maxX() const { return m_maxX; }
    void setmaxX(qint32 x) { m_maxX = x; }
    qint32 maxY() const { return m_maxY; }
    void setmaxY(qint32 y) { m_maxY = y; }
    bool Visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool BeimMarkiern() const { return m_beimMarkiern; }
    void setBeimMarkiern(bool wert) { m_beimMarkiern = wert; }
    qint32 Hintergrundfarbe() const { return m_hintergrundfarbe; }
    void setHintergrundfarbe(qint32 farbe) { m_hintergrundfarbe = farbe; }
    qint16 Interface() const { return m_interface; }
    void setInterface(qint16 wert) { m_interface = wert; }

    // The element grid, created on first use. Setting none drops every element.
    colElemente* Elemente();
    void setElemente(std::unique_ptr<colElemente> elemente);

    // The window, created on first use through the installed factory;
    // nullptr without one.
    clsGleisbildAnzeige* Form();
    // The window if one exists, without making one.
    clsGleisbildAnzeige* FormVorhanden() const { return m_form.get(); }
    static void setAnzeigeFabrik(AnzeigeFabrik fabrik);

    // Reads the track diagram file (an empty path reads Pfad again, or asks
    // for a file when there is none) and shows the diagram. False when the
    // file was refused or not read whole; Ladefehler() then says why.
    bool Laden(const QString& pfad = QString());
    // Writes the track diagram file: to pfad, else to Pfad, else (and with
    // speichernUnter always) to a file chosen in the save dialog. A file that
    // was not read whole is overwritten only after the user agrees.
    bool Speichern(const QString& pfad = QString(), bool speichernUnter = false);
    // Shows the diagram: window title, the largest used cells, the text
    // fields and the exit-rule sides of the boxes.
    void Anzeigen();
    // Switches the occupancy display of the diagram's boxes and contacts off
    // (aus true) or on.
    void Belegungausleuchten(bool aus);

    // Why the last Laden failed; "" when it read the file whole.
    QString Ladefehler() const { return m_ladefehler; }
    // The file the diagram was read from when that failed part-way.
    QString Unvollstaendig() const { return m_unvollstaendig; }

private:
    QString m_key;
    std::unique_ptr<clsGleisbildAnzeige> m_form;
    std::unique_ptr<colElemente> m_elemente;
    QString m_pfad;
    QString m_caption;
    qint32 m_idNummer = 0;
    qint32 m_maxX = 0;
    qint32 m_maxY = 0;
    bool m_visible = false;
    bool m_beimMarkiern = false;
    qint32 m_hintergrundfarbe = 0;
    qint16 m_interface = 0;
    QString m_ladefehler;
    QString m_unvollstaendig;
};
