/*
 * Draws plain text lines into an in-memory PDF with no print system. It picks a fixed-pitch font,
 * chooses the paper from the system locale, wraps lines at the page's width in characters and
 * starts a new page as each one fills. Any failure of the buffer, painter or writer gives an empty
 * array.
 */
#include "platform/ui/TextPdf.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace tidepost {

namespace {

QFont PrintFont() {
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // QFontInfo reports the font actually matched, so a substitute for Courier New is kept only if
    // it is still fixed-pitch.
    if (QFontInfo(font).fixedPitch()) return font;
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(10);
    return fixed;
}

// A line cut into pieces of at most `width` characters; an empty line stays one empty piece.
QStringList Pieces(const QString& line, qsizetype width) {
    // Width 80 and a 200-character line give pieces of 80, 80 and 40; an empty line returns one
    // empty piece.
    if (line.size() <= width) return {line};
    QStringList pieces;
    for (qsizetype at = 0; at < line.size(); at += width) pieces.append(line.mid(at, width));
    return pieces;
}

}  // namespace

QByteArray TextPdf(const QStringList& lines, bool landscape) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Tidepost"));
        writer.setCreator(QStringLiteral("Tidepost"));
        const bool american = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
        writer.setPageLayout(QPageLayout(QPageSize(american ? QPageSize::Letter : QPageSize::A4),
                                         landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch));

        QPainter painter;
        if (!painter.begin(&writer)) return {};
        painter.setFont(PrintFont());
        // Measured for the writer's device, so sizes are in the same pixels as the page rectangle
        // below.
        const QFontMetricsF metrics(painter.font(), &writer);
        const QRectF page = writer.pageLayout().paintRectPixels(writer.resolution());
        const qreal lineHeight = metrics.lineSpacing();
        // Characters per line come from the advance of 'M' in the fixed-pitch font; the floor of 1
        // keeps Pieces moving forward on a very narrow page.
        const qsizetype width = std::max<qsizetype>(
            1, static_cast<qsizetype>(page.width() / metrics.horizontalAdvance(QLatin1Char('M'))));

        qreal y = 0;
        for (const QString& line : lines) {
            for (const QString& piece : Pieces(line, width)) {
                // The y > 0 test keeps at least one line on every page, so a line taller than the
                // page cannot start empty pages.
                if (y > 0 && y + lineHeight > page.height()) {
                    if (!writer.newPage()) return {};
                    y = 0;
                }
                painter.drawText(QPointF(0, y + metrics.ascent()), piece);
                y += lineHeight;
            }
        }
        // The closing brace destroys the writer before pdf is returned.
        if (!painter.end()) return {};
    }
    return pdf;
}

}  // namespace tidepost
