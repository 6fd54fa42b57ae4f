/*
 * Table model for a design's search results, one row per choice in search order. Show builds a
 * Source from everything the columns and texts depend on and does nothing if it matches the last
 * one. Otherwise it rebuilds the column list and precomputes every cell's text, sort key, tooltip
 * and warning flag inside a model reset. ShowYield, SetPins and SetWarningColour then adjust the
 * model in place, while data only reads the stored cells. ChoicesProxy sorts on SortRole, maps
 * between view rows and 1-based ranks, and exports the visible columns as tab-separated text.
 */
#include "dialogs/choicesmodel.h"

#include "calc/numtext.h"
#include "calc/padtext.h"
#include "dialogs/stdvaldesign.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Looks up a phrase in the "padtext" translation context.
QString Padtext(const char *words) {
    return QCoreApplication::translate("padtext", words);
}

// Two lines, so that a column is little wider than its numbers: the last word and the unit go
// below ("Return loss" over "in (dB)"); a single word keeps the line to itself.
QString TwoLines(const QString &name, const QString &unit) {
    const QString below = unit.isEmpty() ? QString() : QStringLiteral("(%1)").arg(unit);
    // The name is split at its last space. "Return loss" with "dB" becomes "Return" over "loss
    // (dB)". "Yield" with "%" becomes "Yield" over "(%)". "Parts" with no unit stays one line.
    const int space = name.lastIndexOf(QLatin1Char(' '));
    if (space < 0)
        return below.isEmpty() ? name : name + QLatin1Char('\n') + below;
    QString last = name.mid(space + 1);
    if (!below.isEmpty())
        last += QLatin1Char(' ') + below;
    return name.left(space) + QLatin1Char('\n') + last;
}

} // namespace

// Compares all seven fields, and Show uses the result to skip a rebuild.
bool ChoicesModel::Source::operator==(const Source &o) const {
    return generation == o.generation && topology == o.topology && rated == o.rated &&
           size == o.size && ambient == o.ambient && separator == o.separator && band == o.band;
}

ChoicesModel::ChoicesModel(QObject *parent) : QAbstractTableModel(parent) {}

void ChoicesModel::Show(const StandardValuesDesign &design) {
    const PadRequest &request = design.Request();
    const PadSearch &search = design.Search();
    Source source;
    source.generation = design.SearchGeneration();
    source.topology = request.topology;
    source.rated = design.RatesLoad();
    source.size = design.ChosenCase();
    source.ambient = design.Ambient();
    source.separator = DecimalSeparator();
    source.band = design.BandResult().has_value();
    // Without a load, the case and the ambient change nothing here.
    if (!source.rated) {
        source.size.reset();
        source.ambient.reset();
    }
    // The choices themselves are not part of Source, so only a change in the search generation, or
    // in another field, makes new results appear.
    if (source == FSource)
        return;

    const TopologyInfo &info = Describe(request.topology);
    // Power columns need both a successful search and a requested power.
    const bool power = search.ok() && request.power_w.has_value();
    std::vector<Column> columns{{Kind::Rank, 0}};
    for (std::size_t i = 0; i < info.count; ++i)
        columns.push_back({Kind::Position, i});
    // Adds one column for each band column value from 0 through Yield, six in all, which matches
    // the six ids in headerData.
    for (std::size_t k = 0; source.band && k <= std::size_t(Yield); ++k)
        columns.push_back({Kind::Band, k});
    for (std::size_t k = 0; k < ChoiceFigures(Match::EachPort).size(); ++k)
        columns.push_back({Kind::Figure, k});
    for (std::size_t i = 0; power && i < info.count; ++i)
        columns.push_back({Kind::Power, i});
    for (std::size_t i = 0; source.rated && i < info.count; ++i)
        columns.push_back({Kind::Load, i});

    beginResetModel();
    FSource = source;
    FColumns = std::move(columns);
    FCells.clear();
    // FCells is row-major and each row runs parallel to FColumns, so a column's position indexes
    // both.
    for (std::size_t row = 0; row < search.choices.size(); ++row) {
        std::vector<Cell> cells;
        for (const Column &column : FColumns)
            cells.push_back(MakeCell(design, row, column));
        FCells.push_back(std::move(cells));
    }
    endResetModel();
}

ChoicesModel::Cell ChoicesModel::MakeCell(const StandardValuesDesign &design, std::size_t row,
                                          const Column &column) const {
    // row is the position in the search's choices. The rank key row + 1 makes ascending sort by
    // rank restore the search order.
    const PadChoice &c = design.Search().choices[row];
    const TopologyInfo &info = Describe(design.Request().topology);
    Cell cell;
    switch (column.kind) {
    case Kind::Rank:
        cell.text = QString::number(row + 1);
        cell.key = double(row + 1);
        break;
    case Kind::Position:
        cell.text = WithDecimalSymbol(FormatPosition(c.positions[column.index]));
        cell.key = c.positions[column.index].ohms;
        break;
    case Kind::Figure: {
        const FigureColumn &figure = ChoiceFigures(Match::EachPort)[column.index];
        cell.text = WithDecimalSymbol(FigureText(c, figure, Presentation::Window));
        cell.key = FigureValue(c, figure.figure);
        break;
    }
    case Kind::Power:
        // A choice with no dissipation figures shows and sorts as 0.
        cell.key = c.dissipation_w ? (*c.dissipation_w)[column.index] : 0.0;
        cell.text = WithDecimalSymbol(SignificantText(cell.key, 3));
        break;
    // A part over 100 % is marked hot. Its text then adds "!" and the smallest case that takes the
    // load, or "none", so 130 % reads as "130 !" followed by a case name.
    case Kind::Load: {
        const PartRating &r = design.Ratings()[row][column.index];
        const QString pct = WithDecimalSymbol(FixedText(r.load_pct, 0));
        const QString smallest =
            r.smallest ? QString::fromLatin1(DescribeCase(*r.smallest).name) : tr("none");
        cell.key = r.load_pct;
        cell.hot = r.load_pct > 100.0;
        cell.text = cell.hot ? tr("%1 ! %2").arg(pct, smallest) : pct;
        cell.says = tr("%1's most loaded part takes %2 % of a %3 part's %4 W at %5 °C; "
                       "smallest case that takes it: %6")
                        .arg(QString::fromLatin1(info.positions[column.index].name), pct,
                             QString::fromLatin1(DescribeCase(*design.ChosenCase()).name),
                             WithDecimalSymbol(SignificantText(r.rated_w, 3)),
                             WithDecimalSymbol(SignificantText(*design.Ambient(), 6)), smallest);
        if (cell.hot)
            cell.says = tr("Over its rating. %1").arg(cell.says);
        break;
    }
    case Kind::Band:
        return MakeBandCell(design, row, column.index);
    }
    return cell;
}

ChoicesModel::Cell ChoicesModel::MakeBandCell(const StandardValuesDesign &design, std::size_t row,
                                              std::size_t column) const {
    // The band result's choices are indexed by the same row as the search's choices, and a band
    // result must exist. Show only adds band columns when one does, and ShowYield checks both.
    const BandChoice &c = design.BandResult()->choices[row];
    const BandFigures &f = c.band;
    const auto db = [](double value, int decimals) {
        return WithDecimalSymbol(FixedText(value, decimals));
    };
    Cell cell;
    switch (BandColumn(column)) {
    case WorstLossError:
        cell.key = f.loss_error_max_db;
        cell.text = db(cell.key, 3);
        cell.says = tr("Loss from %1 to %2 dB over the sweep")
                        .arg(db(f.loss_min_db, 3), db(f.loss_max_db, 3));
        break;
    case WorstReturnLoss:
        cell.key = f.WorseReturnLossDb();
        cell.text = db(cell.key, 1);
        cell.says = tr("Least over the sweep: %1 dB in, %2 dB out")
                        .arg(db(f.return_loss_in_min_db, 1), db(f.return_loss_out_min_db, 1));
        break;
    case Meets:
        // Meets first, then the highest fmax; one that fails at the start last.
        cell.key = f.meets ? 2.0 * kMaxFrequencyHz : f.fmax_hz.value_or(0.0);
        cell.text = f.meets     ? tr("meets")
                    : f.fmax_hz ? tr("up to %1").arg(WithDecimalSymbol(FormatHertz(*f.fmax_hz, 3)))
                                : tr("no");
        cell.says = f.meets ? tr("Meets the requirement over the whole sweep")
                            : tr("Misses by %1 dB").arg(db(f.miss_db, 2));
        break;
    case Parts:
        cell.key = f.parts;
        cell.text = QString::number(f.parts);
        break;
    case Reversible:
        cell.key = c.reversible ? 1.0 : 0.0;
        cell.text = c.reversible ? QStringLiteral("⇄") : QString();
        if (c.reversible)
            cell.says = tr("Reversible: its mirror image does the same with the ports swapped");
        break;
    case Yield:
        // A yield still being computed sorts as -1, below any real percentage, including 0.
        cell.key = c.yield_pct.value_or(-1.0);
        cell.text = c.yield_pct ? db(*c.yield_pct, 1) : QStringLiteral("…");
        cell.says = c.yield_pct ? tr("Builds that meet the requirement, of %1 with parts "
                                     "anywhere within their tolerance")
                                      .arg(kDefaultYieldBuilds)
                                : tr("Being worked out");
        break;
    }
    return cell;
}

// rank is 1-based. The call does nothing when there is no yield column, when the rank is out of
// range, or when there is no band result. Otherwise it re-renders just that one cell and signals
// the change.
void ChoicesModel::ShowYield(const StandardValuesDesign &design, int rank) {
    const auto yield = std::find(FColumns.begin(), FColumns.end(), Column{Kind::Band, Yield});
    if (yield == FColumns.end() || rank < 1 || std::size_t(rank) > FCells.size() ||
        !design.BandResult() || std::size_t(rank) > design.BandResult()->choices.size())
        return;
    const int column = int(yield - FColumns.begin());
    FCells[std::size_t(rank - 1)][std::size_t(column)] =
        MakeBandCell(design, std::size_t(rank - 1), Yield);
    const QModelIndex cell = index(rank - 1, column);
    emit dataChanged(cell, cell);
}

// Each pin pairs a rank with a colour, and only column 0 uses them. An unchanged list emits
// nothing. A changed one signals the decoration and accessible-description roles for every row.
void ChoicesModel::SetPins(const std::vector<std::pair<int, QColor>> &pins) {
    if (pins == FPins)
        return;
    FPins = pins;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0),
                         {Qt::DecorationRole, Qt::AccessibleDescriptionRole});
}

// Emits no dataChanged, so the new colour applies wherever the hot cells are next read.
void ChoicesModel::SetWarningColour(const QColor &colour) {
    FWarning = colour;
}

// Figure columns are hidden by default while band columns are present. VSWR in and out and noise
// figure are always hidden. Power columns are hidden when load columns are shown. All other
// columns are shown.
bool ChoicesModel::ShownByDefault(int column) const {
    if (column < 0 || std::size_t(column) >= FColumns.size())
        return false;
    const Column &c = FColumns[std::size_t(column)];
    switch (c.kind) {
    case Kind::Figure:
        if (FSource.band)
            return false;
        switch (ChoiceFigures(Match::EachPort)[c.index].figure) {
        case Figure::VswrIn:
        case Figure::VswrOut:
        case Figure::NoiseFigure:
            return false;
        case Figure::Loss:
        case Figure::LossError:
        case Figure::ReturnLoss:
        case Figure::Vswr:
        case Figure::ReturnLossIn:
        case Figure::ReturnLossOut:
        case Figure::LossMin:
        case Figure::LossMax:
            break;
        }
        return true;
    case Kind::Power:
        return !FSource.rated;
    case Kind::Rank:
    case Kind::Position:
    case Kind::Load:
    case Kind::Band:
        break;
    }
    return true;
}

int ChoicesModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(FCells.size());
}

int ChoicesModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(FColumns.size());
}

QVariant ChoicesModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || std::size_t(index.row()) >= FCells.size() ||
        std::size_t(index.column()) >= FColumns.size())
        return QVariant();
    const Cell &cell = FCells[std::size_t(index.row())][std::size_t(index.column())];
    const Kind kind = FColumns[std::size_t(index.column())].kind;
    // Pins are keyed by rank, which is the source row + 1, so a pin stays on its choice however
    // the proxy sorts.
    const int rank = index.row() + 1;
    const auto pin =
        std::find_if(FPins.begin(), FPins.end(), [rank](const auto &p) { return p.first == rank; });
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case SortRole:
        return cell.key;
    case Qt::TextAlignmentRole:
        return kind == Kind::Position ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                      : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        if (kind == Kind::Rank && pin != FPins.end())
            return tr("Pinned to the plot");
        return cell.says.isEmpty() ? QVariant() : QVariant(cell.says);
    case Qt::AccessibleDescriptionRole:
        if (kind == Kind::Rank && pin != FPins.end())
            return tr("Pinned to the plot");
        return cell.says.isEmpty() ? QVariant() : QVariant(cell.says);
    case Qt::DecorationRole:
        if (kind == Kind::Rank && pin != FPins.end())
            return pin->second;
        return QVariant();
    case Qt::BackgroundRole:
        // Only hot cells are tinted, and only once a valid warning colour has been set.
        return cell.hot && FWarning.isValid() ? QVariant(FWarning) : QVariant();
    default:
        break;
    }
    return QVariant();
}

// oneLine gives the form used for HeadingRole and tooltips. Otherwise the heading is split across
// two lines to keep columns narrow.
QString ChoicesModel::Heading(const Column &column, bool oneLine) const {
    const TopologyInfo &info = Describe(FSource.topology);
    QString name, unit;
    switch (column.kind) {
    case Kind::Rank:
        return QStringLiteral("#");
    case Kind::Position: {
        const PositionInfo &position = info.positions[column.index];
        name = QStringLiteral("%1 %2").arg(QString::fromLatin1(position.name),
                                           Padtext(RoleName(position.role)));
        if (position.resistors == 2)
            name = tr("%1 ×2").arg(name);
        if (oneLine)
            return name;
        // "R2" over "series ×2".
        const int space = name.indexOf(QLatin1Char(' '));
        // The position's name goes above and everything after the first space goes below.
        return name.left(space) + QLatin1Char('\n') + name.mid(space + 1);
    }
    case Kind::Figure: {
        const FigureColumn &figure = ChoiceFigures(Match::EachPort)[column.index];
        name = Padtext(figure.name);
        // Capitalises only the first letter of the translated figure name.
        name[0] = name[0].toUpper();
        unit = QString::fromUtf8(figure.unit);
        break;
    }
    case Kind::Power:
        name = QStringLiteral("P %1").arg(QString::fromLatin1(info.positions[column.index].name));
        unit = QStringLiteral("W");
        break;
    case Kind::Load:
        name = tr("Load %1").arg(QString::fromLatin1(info.positions[column.index].name));
        unit = QStringLiteral("%");
        break;
    case Kind::Band:
        switch (BandColumn(column.index)) {
        case WorstLossError:
            name = tr("Worst loss error");
            unit = QStringLiteral("dB");
            break;
        case WorstReturnLoss:
            name = tr("Worst return loss");
            unit = QStringLiteral("dB");
            break;
        case Meets:
            name = tr("Meets / fmax");
            break;
        case Parts:
            name = tr("Parts");
            break;
        case Reversible:
            return QStringLiteral("⇄");
        case Yield:
            name = tr("Yield");
            unit = QStringLiteral("%");
            break;
        }
        break;
    }
    if (!oneLine)
        return TwoLines(name, unit);
    // The one-line form puts the unit in brackets, for example "Yield (%)".
    return unit.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, unit);
}

QVariant ChoicesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and sections out of range go to the base class.
    if (orientation != Qt::Horizontal || section < 0 || std::size_t(section) >= FColumns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column &column = FColumns[std::size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return Heading(column, false);
    case HeadingRole:
    case Qt::ToolTipRole:
        return Heading(column, true);
    // Untranslated ids that do not change with the UI language. Positions use their bare name, and
    // power and load columns use a "P " or "load " prefix.
    case ColumnIdRole:
        switch (column.kind) {
        case Kind::Rank:
            return QStringLiteral("rank");
        case Kind::Position:
            return QString::fromLatin1(Describe(FSource.topology).positions[column.index].name);
        case Kind::Figure:
            return QString::fromLatin1(ChoiceFigures(Match::EachPort)[column.index].name);
        case Kind::Power:
            return QStringLiteral("P ") +
                   QString::fromLatin1(Describe(FSource.topology).positions[column.index].name);
        case Kind::Load:
            return QStringLiteral("load ") +
                   QString::fromLatin1(Describe(FSource.topology).positions[column.index].name);
        case Kind::Band: {
            // The order follows the band column values from WorstLossError to Yield, which
            // column.index holds.
            static const char *const ids[] = {"band loss error", "band return loss", "meets",
                                              "parts",           "reversible",       "yield"};
            return QString::fromLatin1(ids[column.index]);
        }
        }
        break;
    default:
        break;
    }
    return QVariant();
}

ChoicesProxy::ChoicesProxy(QObject *parent) : QSortFilterProxyModel(parent) {
    setSortRole(ChoicesModel::SortRole);
}

// Maps a sorted view row back to its 1-based rank, or 0 when the row does not map to the source.
int ChoicesProxy::Rank(int row) const {
    const QModelIndex source = mapToSource(index(row, 0));
    return source.isValid() ? source.row() + 1 : 0;
}

// The inverse of Rank: the view row showing a rank, or -1 when there is no source model or the
// rank is out of range.
int ChoicesProxy::RowOf(int rank) const {
    if (!sourceModel() || rank < 1 || rank > sourceModel()->rowCount())
        return -1;
    return mapFromSource(sourceModel()->index(rank - 1, 0)).row();
}

// Writes the title, then a header line from the one-line headings, then one line per row in the
// proxy's current sort order. Cells are tab-separated, and only columns that shown accepts are
// included.
QString ChoicesProxy::Text(const QString &title,
                           const std::function<bool(int column)> &shown) const {
    QString text = title + QLatin1Char('\n');
    QStringList cells;
    for (int column = 0; column < columnCount(); ++column) {
        if (shown(column))
            cells << headerData(column, Qt::Horizontal, ChoicesModel::HeadingRole).toString();
    }
    text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int row = 0; row < rowCount(); ++row) {
        cells.clear();
        for (int column = 0; column < columnCount(); ++column) {
            if (shown(column))
                cells << data(index(row, column)).toString();
        }
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}
