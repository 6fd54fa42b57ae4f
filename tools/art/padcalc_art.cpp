// Draws MAINICON (32 x 32, 16 colours, PNG) and the logo (336 x 211, 24 bpp, bottom-up BMP)
// and writes them into the folder given on the command line.
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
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

QImage DrawIcon() {
    QImage art(32, 32, QImage::Format_RGB32);
    art.fill(Palette16[12]); // blue square
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing, false);

    // Face: purple with a white outline.
    p.setPen(QPen(QColor(Palette16[15]), 2));
    p.setBrush(QColor(Palette16[5]));
    p.drawEllipse(QRect(3, 3, 25, 25));

    // Eyes.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(Palette16[15]));
    p.drawRect(QRect(10, 10, 3, 4));
    p.drawRect(QRect(19, 10, 3, 4));

    // Smile.
    p.setPen(QPen(QColor(Palette16[15]), 2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRect(9, 11, 14, 10), 200 * 16, 140 * 16);
    p.end();

    // Map onto the palette by exact colour; anything else is a drawing mistake.
    QImage icon(32, 32, QImage::Format_Indexed8);
    QList<QRgb> table(Palette16.begin(), Palette16.end());
    icon.setColorTable(table);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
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

void PutU16(QByteArray &out, uint16_t v) {
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void PutU32(QByteArray &out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}

// A 24-bit, uncompressed, bottom-up Windows bitmap, headers written by hand so the format
// does not depend on what an image library prefers.
QByteArray EncodeBmp24(const QImage &image) {
    const uint32_t width = uint32_t(image.width());
    const uint32_t height = uint32_t(image.height());
    const uint32_t rowSize = (width * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = rowSize * height;
    constexpr uint32_t HeaderSize = 14 + 40;

    QByteArray out;
    out.reserve(int(HeaderSize + pixelBytes));
    out.append("BM", 2);
    PutU32(out, HeaderSize + pixelBytes);
    PutU32(out, 0); // reserved
    PutU32(out, HeaderSize);
    PutU32(out, 40);
    PutU32(out, width);
    PutU32(out, height); // positive: the rows run bottom-up
    PutU16(out, 1);      // planes
    PutU16(out, 24);
    PutU32(out, 0); // BI_RGB
    PutU32(out, pixelBytes);
    PutU32(out, 3780); // 96 dots per inch
    PutU32(out, 3780);
    PutU32(out, 0); // colours used
    PutU32(out, 0); // important colours
    for (int y = int(height) - 1; y >= 0; --y) {
        for (uint32_t x = 0; x < width; ++x) {
            const QRgb c = image.pixel(int(x), y);
            out.append(char(qBlue(c)));
            out.append(char(qGreen(c)));
            out.append(char(qRed(c)));
        }
        for (uint32_t pad = width * 3; pad < rowSize; ++pad)
            out.append('\0');
    }
    return out;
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

    const QString iconPath = out.filePath(QStringLiteral("mainicon.png"));
    if (!WriteFile(iconPath, EncodePng16(DrawIcon()))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(iconPath));
        return 1;
    }

    const QString logoPath = out.filePath(QStringLiteral("logo.bmp"));
    if (!WriteFile(logoPath, EncodeBmp24(DrawLogo()))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(logoPath));
        return 1;
    }
    return 0;
}
