// Draws MAINICON (32 x 32, 16 colours, PNG), the icon theme's icons (PNG at every size the
// theme lists, and SVG) and the logo (336 x 211, 24 bpp, bottom-up BMP) and writes them into
// the folder given on the command line.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The 16 colours of the classic Windows palette; the icon uses nothing else.
const std::array<QRgb, 16> Palette16 = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

// The icon as shapes on a 32-unit square, in the order they are painted. The 32-pixel
// 16-colour image, the larger theme icons and the scalable one are all drawn from this list.
struct IconShape {
    enum Kind { Ground, Ellipse, Box, Arc } kind;
    QRect area;
    int fill;        // palette index, or -1 for none
    int stroke;      // palette index, or -1 for none
    int strokeWidth; // icon units
    int startAngle;  // degrees, anticlockwise from three o'clock; arcs only
    int spanAngle;
};

constexpr int IconUnits = 32;

// The sizes the icon theme gets as pictures, besides the scalable one.
constexpr std::array<int, 8> ThemeIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

const std::array<IconShape, 5> IconShapes = {{
    {IconShape::Ground, QRect(0, 0, 32, 32), 12, -1, 0, 0, 0},   // blue square
    {IconShape::Ellipse, QRect(3, 3, 25, 25), 5, 15, 2, 0, 0},   // purple face, white outline
    {IconShape::Box, QRect(10, 10, 3, 4), 15, -1, 0, 0, 0},      // eyes
    {IconShape::Box, QRect(19, 10, 3, 4), 15, -1, 0, 0, 0},      //
    {IconShape::Arc, QRect(9, 11, 14, 10), -1, 15, 2, 200, 140}, // smile
}};

void PaintIcon(QPainter &p) {
    for (const IconShape &shape : IconShapes) {
        if (shape.stroke >= 0)
            p.setPen(QPen(QColor(Palette16[shape.stroke]), shape.strokeWidth));
        else
            p.setPen(Qt::NoPen);
        if (shape.fill >= 0)
            p.setBrush(QColor(Palette16[shape.fill]));
        else
            p.setBrush(Qt::NoBrush);
        switch (shape.kind) {
        case IconShape::Ground:
            p.fillRect(shape.area, QColor(Palette16[shape.fill]));
            break;
        case IconShape::Ellipse:
            p.drawEllipse(shape.area);
            break;
        case IconShape::Box:
            p.drawRect(shape.area);
            break;
        case IconShape::Arc:
            p.drawArc(shape.area, shape.startAngle * 16, shape.spanAngle * 16);
            break;
        }
    }
}

// MAINICON: the shapes at their own size, without smoothing, in the 16 colours.
QImage DrawIcon() {
    QImage art(IconUnits, IconUnits, QImage::Format_RGB32);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing, false);
    PaintIcon(p);
    p.end();

    // Map onto the palette by exact colour; anything else is a drawing mistake.
    QImage icon(IconUnits, IconUnits, QImage::Format_Indexed8);
    QList<QRgb> table(Palette16.begin(), Palette16.end());
    icon.setColorTable(table);
    for (int y = 0; y < IconUnits; ++y) {
        for (int x = 0; x < IconUnits; ++x) {
            const QRgb c = art.pixel(x, y) | 0xff000000u;
            const auto it = std::find(Palette16.begin(), Palette16.end(), c);
            if (it == Palette16.end()) {
                std::fprintf(stderr, "icon pixel %d,%d is off the palette\n", x, y);
                std::exit(1);
            }
            icon.setPixel(x, y, int(it - Palette16.begin()));
        }
    }
    return icon;
}

// A theme icon: the shapes scaled and smoothed, in full colour.
QImage DrawThemeIcon(int size) {
    QImage icon(size, size, QImage::Format_RGB32);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(double(size) / IconUnits, double(size) / IconUnits);
    PaintIcon(p);
    return icon;
}

QString SvgNumber(double v) {
    return QString::number(v, 'f', 3).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString SvgColour(int index) {
    return index < 0 ? QStringLiteral("none") : QColor(Palette16[index]).name();
}

// The same shapes as SVG. Qt's pens have square caps and measure angles anticlockwise with y
// pointing up, hence the signs below.
QByteArray EncodeSvgIcon() {
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                 "height=\"%1\" viewBox=\"0 0 %1 %1\">\n")
                      .arg(IconUnits);
    for (const IconShape &shape : IconShapes) {
        const QRectF r(shape.area);
        const QString paint =
            QStringLiteral(" fill=\"%1\"").arg(SvgColour(shape.fill)) +
            (shape.stroke < 0 ? QString()
                              : QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"")
                                    .arg(SvgColour(shape.stroke))
                                    .arg(shape.strokeWidth));
        switch (shape.kind) {
        case IconShape::Ground:
        case IconShape::Box:
            svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"%5/>\n")
                       .arg(SvgNumber(r.x()), SvgNumber(r.y()), SvgNumber(r.width()),
                            SvgNumber(r.height()), paint);
            break;
        case IconShape::Ellipse:
            svg += QStringLiteral("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\"%5/>\n")
                       .arg(SvgNumber(r.center().x()), SvgNumber(r.center().y()),
                            SvgNumber(r.width() / 2), SvgNumber(r.height() / 2), paint);
            break;
        case IconShape::Arc: {
            const double rx = r.width() / 2;
            const double ry = r.height() / 2;
            auto point = [&](int degrees) {
                const double a = qDegreesToRadians(double(degrees));
                return SvgNumber(r.center().x() + rx * std::cos(a)) + QLatin1Char(' ') +
                       SvgNumber(r.center().y() - ry * std::sin(a));
            };
            const int large = std::abs(shape.spanAngle) > 180 ? 1 : 0;
            const int sweep = shape.spanAngle > 0 ? 0 : 1;
            svg += QStringLiteral("  <path d=\"M %1 A %2 %3 0 %4 %5 %6\"%7 "
                                  "stroke-linecap=\"square\"/>\n")
                       .arg(point(shape.startAngle), SvgNumber(rx), SvgNumber(ry))
                       .arg(large)
                       .arg(sweep)
                       .arg(point(shape.startAngle + shape.spanAngle), paint);
            break;
        }
        }
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

constexpr int LogoWidth = 336;
constexpr int LogoHeight = 211;

QColor Mix(const QColor &a, const QColor &b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QImage DrawLogo() {
    QImage logo(LogoWidth, LogoHeight, QImage::Format_RGB32);

    // Olive ground, lighter at the top so the picture shows which way is up.
    const QColor groundTop(150, 150, 20);
    const QColor groundBottom(96, 96, 0);
    for (int y = 0; y < LogoHeight; ++y) {
        const QRgb c = Mix(groundTop, groundBottom, double(y) / (LogoHeight - 1)).rgb();
        for (int x = 0; x < LogoWidth; ++x)
            logo.setPixel(x, y, c);
    }

    // The name as a crisp mask, as large as fits.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    const QString name = QStringLiteral("PadWorks");
    int size = 120;
    for (; size > 10; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(name) <= LogoWidth - 28)
            break;
    }
    QFontMetrics metrics(font);
    QPainterPath path;
    const int textWidth = metrics.horizontalAdvance(name);
    const int baseline = (LogoHeight + metrics.ascent() - metrics.descent()) / 2;
    path.addText((LogoWidth - textWidth) / 2, baseline, font, name);

    QImage mask(LogoWidth, LogoHeight, QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillPath(path, Qt::white);
    }
    auto inside = [&mask](int x, int y) {
        return x >= 0 && y >= 0 && x < LogoWidth && y < LogoHeight && qGray(mask.pixel(x, y)) > 127;
    };

    // Drop shadow on the ground, then the bevel: the edges facing up-left catch the light,
    // those facing down-right fall into shade, the middle is the face.
    constexpr int Depth = 4;
    constexpr int ShadowOffset = 5;
    const QColor shadow(50, 50, 0);
    const QColor face(222, 186, 60);
    const QColor light(255, 244, 170);
    const QColor dark(120, 84, 16);
    for (int y = 0; y < LogoHeight; ++y) {
        for (int x = 0; x < LogoWidth; ++x) {
            if (inside(x, y)) {
                int lit = 0;
                int shaded = 0;
                for (int k = Depth; k >= 1; --k) {
                    if (!inside(x - k, y - k))
                        lit = Depth + 1 - k;
                    if (!inside(x + k, y + k))
                        shaded = Depth + 1 - k;
                }
                QColor c = face;
                if (lit >= shaded && lit > 0)
                    c = Mix(face, light, double(lit) / Depth);
                else if (shaded > 0)
                    c = Mix(face, dark, double(shaded) / Depth);
                logo.setPixel(x, y, c.rgb());
            } else if (inside(x - ShadowOffset, y - ShadowOffset)) {
                const QColor ground = QColor(logo.pixel(x, y));
                logo.setPixel(x, y, Mix(ground, shadow, 0.6).rgb());
            }
        }
    }

    // A raised frame round the edge.
    for (int k = 0; k < 3; ++k) {
        for (int x = k; x < LogoWidth - k; ++x) {
            logo.setPixel(x, k, light.rgb());
            logo.setPixel(x, LogoHeight - 1 - k, dark.rgb());
        }
        for (int y = k; y < LogoHeight - k; ++y) {
            logo.setPixel(k, y, light.rgb());
            logo.setPixel(LogoWidth - 1 - k, y, dark.rgb());
        }
    }
    return logo;
}

// A 24-bit, uncompressed, bottom-up Windows bitmap at 96 dots per inch: what Qt writes for an
// image without alpha.
QByteArray EncodeBmp24(QImage image) {
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP");
    return data;
}

QByteArray EncodePng(const QImage &image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 0);
    return data;
}

// CRC-32 as PNG chunks need it.
uint32_t Crc32(const QByteArray &data) {
    uint32_t crc = 0xffffffffu;
    for (const char ch : data) {
        crc ^= uint8_t(ch);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

void PutU32BigEndian(QByteArray &out, uint32_t v) {
    for (int i = 3; i >= 0; --i)
        out.append(char((v >> (8 * i)) & 0xff));
}

void PutChunk(QByteArray &out, const char *type, const QByteArray &body) {
    PutU32BigEndian(out, uint32_t(body.size()));
    QByteArray typed(type, 4);
    typed.append(body);
    out.append(typed);
    PutU32BigEndian(out, Crc32(typed));
}

// A 4-bit palette PNG (a true 16-colour image; image libraries write 8 bits per index).
QByteArray EncodePng16(const QImage &indexed) {
    const int width = indexed.width();
    const int height = indexed.height();
    QByteArray header;
    PutU32BigEndian(header, uint32_t(width));
    PutU32BigEndian(header, uint32_t(height));
    header.append(char(4)); // bits per index
    header.append(char(3)); // palette colour type
    header.append(char(0)); // deflate
    header.append(char(0)); // standard filtering
    header.append(char(0)); // not interlaced

    QByteArray palette;
    for (const QRgb c : indexed.colorTable()) {
        palette.append(char(qRed(c)));
        palette.append(char(qGreen(c)));
        palette.append(char(qBlue(c)));
    }

    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        rows.append(char(0)); // no filter
        for (int x = 0; x < width; x += 2) {
            const int hi = indexed.pixelIndex(x, y);
            const int lo = x + 1 < width ? indexed.pixelIndex(x + 1, y) : 0;
            rows.append(char((hi << 4) | lo));
        }
    }
    // qCompress puts a 4-byte length in front of the zlib stream.
    const QByteArray zlib = qCompress(rows, 9).mid(4);

    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    PutChunk(out, "IHDR", header);
    PutChunk(out, "PLTE", palette);
    PutChunk(out, "IDAT", zlib);
    PutChunk(out, "IEND", QByteArray());
    return out;
}

bool WriteFile(const QString &path, const QByteArray &data) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(data) == data.size();
}

} // namespace

int main(int argc, char **argv) {
    // Drawing needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: padcalc_art <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    auto write = [&out](const QString &name, const QByteArray &data) {
        const QString path = out.filePath(name);
        if (QDir().mkpath(QFileInfo(path).absolutePath()) && WriteFile(path, data))
            return true;
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    };

    bool ok = write(QStringLiteral("mainicon.png"), EncodePng16(DrawIcon()));
    ok = ok && write(QStringLiteral("logo.bmp"), EncodeBmp24(DrawLogo()));

    const QString themeIcon = QStringLiteral("icons/hicolor/%1/apps/" PADCALC_APP_ID ".%2");
    for (const int size : ThemeIconSizes) {
        const QString folder = QStringLiteral("%1x%1").arg(size);
        ok = ok &&
             write(themeIcon.arg(folder, QStringLiteral("png")), EncodePng(DrawThemeIcon(size)));
    }
    ok = ok &&
         write(themeIcon.arg(QStringLiteral("scalable"), QStringLiteral("svg")), EncodeSvgIcon());
    return ok ? 0 : 1;
}
