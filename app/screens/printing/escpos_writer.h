#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Commands of ESC/POS thermal receipt printers, written into one buffer that goes to the printer as a
// whole. Text is sent in code page 1252, a character it lacks as '?'; a switch is written only when it
// changes something.
class EscPosWriter {
public:
    enum class Size : char { Normal = 0x00, Large = 0x11 };

    static constexpr int kLogoDots = 150;

    // ESC @, then code page 1252 (ESC t 16).
    void initialise();
    void align(Qt::Alignment alignment);
    void bold(bool on);
    void size(Size size);
    // The picture as a raster of black dots (GS v 0), dark pixels printed.
    void image(const QImage& picture);
    void line(const QString& text);
    // Feeds the paper past the cutter and cuts it (GS V 65).
    void cut();
    // Opens the cash drawer on connector pin 2 (ESC p).
    void drawerPulse();

    const QByteArray& bytes() const { return m_bytes; }

    // The real-time query of the paper roll sensor (DLE EOT 4), and what its reply byte says.
    static QByteArray paperStatusQuery();
    static bool paperOut(char statusReply);

private:
    QByteArray m_bytes;
    char m_alignment = -1;
    int m_bold = -1;
    int m_size = -1;
};
