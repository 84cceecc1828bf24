#include "storage/database/search_fold.h"

#include <QList>
#include <QString>

namespace searchFold {

namespace {

bool isAscii(const std::string& text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// The kana voicing marks turn one letter into another (か, が): they are kept.
bool dropped(char32_t c)
{
    if (c == 0x3099 || c == 0x309A)
        return false;
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing;
}

} // namespace

std::string folded(const std::string& utf8)
{
    // Most names, codes and every barcode: a download folds each row, so plain text takes no detour.
    if (isAscii(utf8)) {
        std::string text = utf8;
        for (char& c : text) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return text;
    }
    const QString decomposed = QString::fromUtf8(utf8).normalized(QString::NormalizationForm_KD);
    QString kept;
    kept.reserve(decomposed.size());
    const QList<uint> points = decomposed.toUcs4();
    for (const char32_t c : points) {
        // Full case folding writes sharp s as "ss"; Qt's folding is the simple one.
        if (c == 0xDF || c == 0x1E9E) {
            kept += QLatin1String("ss");
            continue;
        }
        if (!dropped(c))
            kept += QChar::fromUcs4(QChar::toCaseFolded(c));
    }
    return kept.normalized(QString::NormalizationForm_C).toStdString();
}

} // namespace searchFold
