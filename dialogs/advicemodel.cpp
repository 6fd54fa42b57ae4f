/*
 * Shows the design's advice grid as a Qt table. Rows are the distinct topologies in the order they
 * first appear. Column 0 is ideal parts, and each further column is a case size in kAllCaseSizes
 * order. Show either rebuilds everything inside a model reset or re-renders a single cell. FIndex
 * maps a row and column to the design's cell index, FCells holds the rendered cell for each such
 * index, and CellAt and IndexOf translate between the two.
 */
#include "dialogs/advicemodel.h"

#include "calc/padtext.h"
#include "dialogs/stdvaldesign.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QFont>

#include <algorithm>
#include <iterator>

namespace {

// One column for ideal parts plus one for each case size.
constexpr int kColumns = 1 + int(std::size(kAllCaseSizes));

} // namespace

AdviceModel::AdviceModel(QObject *parent) : QAbstractTableModel(parent) {}

// A cell with no case size belongs in the ideal column. Otherwise its column is one past its
// position in kAllCaseSizes, so the first size lands in column 1.
int AdviceModel::ColumnOf(const AdviceCell &cell) {
    if (!cell.case_size)
        return 0;
    const auto at = std::find(std::begin(kAllCaseSizes), std::end(kAllCaseSizes), *cell.case_size);
    return 1 + int(at - std::begin(kAllCaseSizes));
}

void AdviceModel::Show(const StandardValuesDesign &design, int cell) {
    const std::vector<AdviceCell> &grid = design.AdviceGrid();
    const auto &results = design.AdviceResults();
    // meets is recorded only for a result that is ok, so a result that is not ok still shows its
    // text but never turns bold.
    const auto make = [&](std::size_t i) {
        Cell c;
        if (!results[i]) {
            c.text = QStringLiteral("…");
            return c;
        }
        const AdviceResult &r = *results[i];
        c.text = StandardValuesDesign::AdviceText(r);
        if (r.ok())
            c.meets = r.meets;
        return c;
    };
    // The single-cell path needs the cell to exist in both the design's grid and FCells, so it
    // only works after a full Show. A negative cell, or one beyond the last rebuild, falls through
    // to a full reset.
    if (cell >= 0 && std::size_t(cell) < grid.size() && std::size_t(cell) < FCells.size()) {
        FCells[std::size_t(cell)] = make(std::size_t(cell));
        const QModelIndex at = IndexOf(std::size_t(cell));
        emit dataChanged(at, at);
        return;
    }
    beginResetModel();
    FRows.clear();
    FIndex.clear();
    FCells.clear();
    for (std::size_t i = 0; i < grid.size(); ++i) {
        // Each row of FIndex starts as -1 in every column, so a column with no cell for that
        // topology stays empty. If two grid cells share a topology and column, the later one wins.
        const auto row = std::find(FRows.begin(), FRows.end(), grid[i].topology);
        if (row == FRows.end()) {
            FRows.push_back(grid[i].topology);
            FIndex.emplace_back(kColumns, -1);
        }
        // The row is looked up again after a possible push_back, so a newly added topology gets
        // its own, last, row.
        const std::size_t r =
            std::size_t(std::find(FRows.begin(), FRows.end(), grid[i].topology) - FRows.begin());
        FIndex[r][std::size_t(ColumnOf(grid[i]))] = int(i);
        FCells.push_back(make(i));
    }
    endResetModel();
}

// Returns nothing for an invalid index, for a row or column past the grid, and for a slot still
// holding -1.
std::optional<std::size_t> AdviceModel::CellAt(const QModelIndex &index) const {
    if (!index.isValid() || std::size_t(index.row()) >= FIndex.size() || index.column() >= kColumns)
        return std::nullopt;
    const int cell = FIndex[std::size_t(index.row())][std::size_t(index.column())];
    if (cell < 0)
        return std::nullopt;
    return std::size_t(cell);
}

// A linear scan over every row, returning an invalid index when the cell is not in the grid.
QModelIndex AdviceModel::IndexOf(std::size_t cell) const {
    for (std::size_t row = 0; row < FIndex.size(); ++row) {
        const auto at = std::find(FIndex[row].begin(), FIndex[row].end(), int(cell));
        if (at != FIndex[row].end())
            return index(int(row), int(at - FIndex[row].begin()));
    }
    return QModelIndex();
}

int AdviceModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(FRows.size());
}

int AdviceModel::columnCount(const QModelIndex &parent) const {
    // An empty grid reports no columns as well as no rows, so no horizontal header is shown.
    return parent.isValid() || FRows.empty() ? 0 : kColumns;
}

QVariant AdviceModel::data(const QModelIndex &index, int role) const {
    const std::optional<std::size_t> cell = CellAt(index);
    if (!cell)
        return QVariant();
    const Cell &c = FCells[*cell];
    switch (role) {
    case Qt::DisplayRole:
        return c.text;
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        // The tooltip and accessible description are built from both headers and the cell text.
        // The ideal column reads as ideal parts, and the others as the case size's parts.
        return tr("%1 pad with %2: %3; click to choose it")
            .arg(headerData(index.row(), Qt::Vertical).toString(),
                 index.column() == 0
                     ? tr("ideal parts")
                     : tr("%1 parts").arg(headerData(index.column(), Qt::Horizontal).toString()),
                 c.text);
    case Qt::FontRole:
        // Bold only when the result is known to meet; both an unknown and a false meets stay
        // regular.
        if (c.meets && *c.meets) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignCenter);
    default:
        break;
    }
    return QVariant();
}

QVariant AdviceModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical) {
        if (section < 0 || std::size_t(section) >= FRows.size())
            return QVariant();
        // Topology titles are translated in the "topology" context, while the case names below
        // stay untranslated Latin-1.
        return QCoreApplication::translate("topology", Describe(FRows[std::size_t(section)]).title);
    }
    if (section == 0)
        return tr("Ideal");
    // Guards the kAllCaseSizes lookup, so sections past the last case size give no header.
    if (section < 0 || section >= kColumns)
        return QVariant();
    return QString::fromLatin1(DescribeCase(kAllCaseSizes[std::size_t(section - 1)]).name);
}
