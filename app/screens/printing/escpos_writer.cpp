/*
 * Builds the byte stream for an ESC/POS printer by appending each command to one buffer. The
 * writer remembers the alignment, weight and size last sent and skips a switch that would repeat
 * them. initialise() comes first: it resets the printer and sets that memory to match.
 */
#include "screens/printing/escpos_writer.h"

namespace {

constexpr char ESC = 0x1B;
constexpr char GS = 0x1D;

// Code page 1252 agrees with Latin-1 on the printable range but for the euro sign. A character outside
// it (Arabic, Chinese, an emoji) prints as one '?': a printer's own pages for those scripts differ by
// model and none joins Arabic letters, so any other byte would print as something else.
QByteArray codePage1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Going through UCS-4 makes an emoji, two units in a QString, a single '?'. Control
    // characters, line breaks included, become '?' too, so text cannot turn into commands or extra
    // rows.
    for (const char32_t c : text.toUcs4()) {
        if (c == 0x20AC)
            bytes.append(char(0x80));
        else if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
            bytes.append(char(c));
        else
            bytes.append('?');
    }
    return bytes;
}

} // namespace

void EscPosWriter::initialise()
{
    m_bytes.append(ESC).append('@');
    m_bytes.append(ESC).append('t').append(char(16));
    // ESC @ puts the printer back to left-aligned, light and normal size, which is what the zeros
    // stand for. Before that the fields hold -1, which equals no setting, so a first switch is
    // always written.
    m_alignment = 0;
    m_bold = 0;
    m_size = 0;
}

void EscPosWriter::align(Qt::Alignment alignment)
{
    // Centre wins if several flags are given, and anything but centre or right counts as left.
    const char n = alignment & Qt::AlignHCenter ? 1 : alignment & Qt::AlignRight ? 2 : 0;
    if (n == m_alignment)
        return;
    m_alignment = n;
    m_bytes.append(ESC).append('a').append(n);
}

void EscPosWriter::bold(bool on)
{
    if (int(on) == m_bold)
        return;
    m_bold = on;
    m_bytes.append(ESC).append('E').append(char(on));
}

void EscPosWriter::size(Size size)
{
    if (int(size) == m_size)
        return;
    m_size = int(size);
    m_bytes.append(GS).append('!').append(char(size));
}

void EscPosWriter::image(const QImage& picture)
{
    // One 32-bit value per pixel, which the cast to QRgb below relies on; colour and transparency
    // are still there despite the name.
    const QImage gray = picture.convertToFormat(QImage::Format_ARGB32);
    // Rounded up to whole bytes: 150 dots need 19 bytes, and the two spare bits stay white.
    const int widthBytes = (gray.width() + 7) / 8;
    m_bytes.append(GS).append('v').append('0').append(char(0));
    // Both sizes go low byte first: a height of 300 is sent as 44, 1.
    m_bytes.append(char(widthBytes & 0xFF)).append(char(widthBytes >> 8));
    m_bytes.append(char(gray.height() & 0xFF)).append(char(gray.height() >> 8));
    for (int y = 0; y < gray.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(gray.constScanLine(y));
        for (int byte = 0; byte < widthBytes; ++byte) {
            unsigned char bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = byte * 8 + bit;
                // A dot needs a pixel at least half opaque and darker than mid-grey, so
                // transparent areas stay white. The leftmost pixel takes the highest bit: a lone
                // dark pixel at x = 2 gives 0x20.
                if (x < gray.width() && qAlpha(pixels[x]) >= 128 && qGray(pixels[x]) < 128)
                    bits |= 0x80 >> bit;
            }
            m_bytes.append(char(bits));
        }
    }
}

void EscPosWriter::line(const QString& text)
{
    m_bytes.append(codePage1252(text)).append('\n');
}

void EscPosWriter::cut()
{
    m_bytes.append(GS).append('V').append(char(65)).append(char(3));
}

void EscPosWriter::drawerPulse()
{
    m_bytes.append(ESC).append('p').append(char(0)).append(char(25)).append(char(250));
}

QByteArray EscPosWriter::paperStatusQuery()
{
    return QByteArray("\x10\x04\x04", 3);
}

bool EscPosWriter::paperOut(char statusReply)
{
    // Both bits must be set: 0x72 means out of paper, while 0x12 and 0x32 do not.
    return (statusReply & 0x60) == 0x60;
}
