#include "platform/qt/FigureWriter.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

#include "platform/qt/RasterCanvas.h"
#include "platform/qt/Windows1252.h"

namespace platform::qt {

namespace {

// A pixel of the program's windows is 1/96 inch, as on the desktops it runs on.
constexpr int ScreenDpi = 96;
constexpr int PrintDpi = 300;
constexpr double InchesPerMetre = 1.0 / 0.0254;
constexpr double PointsPerPixel = 72.0 / ScreenDpi;

QColor ToQColor(Color c) { return QColor(c.Red, c.Green, c.Blue); }

QRectF ToQRectF(const Rect& r) { return QRectF(r.Left, r.Top, r.Width(), r.Height()); }

// As the raster draws them: one-pixel dashes 18 on, 6 off and dots 3 on, 3 off; wider pens solid
// squares of their width.
QPen ToQPen(const Pen& pen) {
    if (pen.Style == PenStyle::Null) return QPen(Qt::NoPen);
    QPen result(ToQColor(pen.Colour));
    result.setWidthF(std::max(pen.Width, 1));
    if (pen.Width <= 1 && pen.Style == PenStyle::Dash) result.setDashPattern({18.0, 6.0});
    if (pen.Width <= 1 && pen.Style == PenStyle::Dot) result.setDashPattern({3.0, 3.0});
    result.setCapStyle(pen.Width > 1 ? Qt::SquareCap : Qt::FlatCap);
    result.setJoinStyle(Qt::MiterJoin);
    return result;
}

// Through the middle of the pixels the raster sets.
QPointF Centre(Point p) { return QPointF(p.X + 0.5, p.Y + 0.5); }

void DrawItem(QPainter& painter, const FigureItem& item) {
    if (item.Clip) {
        painter.setClipRect(ToQRectF(*item.Clip));
    } else {
        painter.setClipping(false);
    }
    const QRectF area = ToQRectF(item.Area);
    switch (item.What) {
        case FigureItem::Kind::Path: {
            QPainterPath path(Centre(item.Points.front()));
            for (std::size_t i = 1; i < item.Points.size(); ++i) path.lineTo(Centre(item.Points[i]));
            painter.strokePath(path, ToQPen(item.Outline));
            break;
        }
        case FigureItem::Kind::Fill: painter.fillRect(area, ToQColor(item.Inside.Colour)); break;
        case FigureItem::Kind::Box:
            if (!item.Inside.Hollow) painter.fillRect(area, ToQColor(item.Inside.Colour));
            if (item.Outline.Style != PenStyle::Null) {
                painter.setPen(ToQPen(item.Outline));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
            }
            break;
        case FigureItem::Kind::Oval: {
            painter.setPen(Qt::NoPen);
            painter.setBrush(item.Inside.Hollow ? QBrush(Qt::NoBrush) : QBrush(ToQColor(item.Inside.Colour)));
            painter.drawEllipse(area);
            if (item.Outline.Style != PenStyle::Null) {
                const double half = std::max(item.Outline.Width, 1) / 2.0;
                QPen pen = ToQPen(item.Outline);
                pen.setStyle(Qt::SolidLine);  // ellipses draw styled pens solid
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(area.adjusted(half, half, -half, -half));
            }
            break;
        }
        case FigureItem::Kind::Text: {
            if (item.OpaqueText) painter.fillRect(area, ToQColor(item.BackgroundColour));
            QFont font = StockFont(item.TextFont);
            font.setStyleStrategy(QFont::PreferAntialias);
            // Any letter spacing keeps Qt from joining "ff" into one glyph, which a PDF reader would
            // then find and copy as a ligature, not as the letters; this one moves nothing visibly.
            font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
            painter.setFont(font);
            painter.setPen(ToQColor(item.TextColour));
            const QFontMetricsF metrics(font, painter.device());
            painter.drawText(QPointF(item.Area.Left, item.Area.Top + metrics.ascent()), ToQString(item.Text));
            break;
        }
    }
}

void DrawItems(QPainter& painter, const FigureCanvas& figure) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRectF(0, 0, figure.Width(), figure.Height()), Qt::white);
    for (const FigureItem& item : figure.Items()) DrawItem(painter, item);
}

std::optional<std::string> Bytes(const QByteArray& bytes) {
    if (bytes.isEmpty()) return std::nullopt;
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::optional<std::string> PngOf(QImage image, int dpi) {
    const int dotsPerMetre = static_cast<int>(std::lround(dpi * InchesPerMetre));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.setDevicePixelRatio(1.0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return std::nullopt;
    return Bytes(bytes);
}

std::optional<std::string> PrintPng(const FigureCanvas& figure) {
    const double scale = static_cast<double>(PrintDpi) / ScreenDpi;
    QImage image(static_cast<int>(std::lround(figure.Width() * scale)),
                 static_cast<int>(std::lround(figure.Height() * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    DrawItems(painter, figure);
    painter.end();
    return PngOf(image, PrintDpi);
}

// The figure's items painted on a device set up to write into `bytes`; what it wrote.
std::optional<std::string> Painted(QPaintDevice& device, const FigureCanvas& figure, const QByteArray& bytes) {
    QPainter painter;
    if (!painter.begin(&device)) return std::nullopt;
    DrawItems(painter, figure);
    painter.end();
    return Bytes(bytes);
}

std::optional<std::string> Svg(const FigureCanvas& figure) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(figure.Width(), figure.Height()));
    generator.setViewBox(QRect(0, 0, figure.Width(), figure.Height()));
    generator.setResolution(ScreenDpi);
    generator.setTitle(ToQString(figure.Title()));
    generator.setDescription(QStringLiteral("ORVE Stellar Spectra"));
    return Painted(generator, figure, bytes);
}

std::optional<std::string> Pdf(const FigureCanvas& figure) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(ScreenDpi);
    writer.setPageSize(QPageSize(QSizeF(figure.Width() * PointsPerPixel, figure.Height() * PointsPerPixel),
                                 QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(ToQString(figure.Title()));
    writer.setCreator(QStringLiteral("ORVE Stellar Spectra"));
    return Painted(writer, figure, bytes);
}

}  // namespace

void EnsureGuiApplication() {
    if (QGuiApplication::instance() != nullptr) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "orve";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

std::unique_ptr<FigureCanvas> NewFigureCanvas(int width, int height) {
    EnsureGuiApplication();
    return std::make_unique<FigureCanvas>(std::make_unique<RasterCanvas>(width, height));
}

std::optional<std::string> FigureBytes(const FigureCanvas& figure, FigureFormat format) {
    EnsureGuiApplication();
    switch (format) {
        case FigureFormat::Png: {
            // Figures are made over raster canvases only.
            const auto& raster = dynamic_cast<const RasterCanvas&>(figure.Raster());
            return PngOf(raster.Image(), ScreenDpi);
        }
        case FigureFormat::PrintPng: return PrintPng(figure);
        case FigureFormat::Svg: return Svg(figure);
        case FigureFormat::Pdf: return Pdf(figure);
    }
    return std::nullopt;
}

}  // namespace platform::qt
