#pragma once

#include "calc/rfmodel.h"
#include "calc/stdvalues.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QSortFilterProxyModel>
#include <QString>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class StandardValuesDesign;

// The choices of the standard values window's last search, a row each in rank order: the
// rank, each position's parts, each figure, and with power each resistor's watts and, with a
// case size, its load against the case's rating.
class ChoicesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Role {
        // The number behind a cell's text, which the table sorts by.
        SortRole = Qt::UserRole,
        // Headers: what a column holds, the same in every language and for every pad ("R1",
        // "loss", "P R1"), so that a choice of columns outlives a change of topology.
        ColumnIdRole,
        // Headers: the heading on one line, as the copied table writes it.
        HeadingRole,
    };

    explicit ChoicesModel(QObject *parent = nullptr);

    // Takes the design's choices: rows and columns anew when what the table shows changed,
    // nothing otherwise (a new sweep leaves the table as it is).
    void Show(const StandardValuesDesign &design);
    // The yield of the choice of this rank has come (StandardValuesDesign::YieldFound).
    void ShowYield(const StandardValuesDesign &design, int rank);
    // Ranks pinned to the plot, each with its colour, which its rank cell shows.
    void SetPins(const std::vector<std::pair<int, QColor>> &pins);
    // The background of a cell whose part is over its rating.
    void SetWarningColour(const QColor &colour);

    // Whether a column shows until the user says otherwise: each port's VSWR and the noise
    // figure repeat the return losses and the loss, and a part's watts its load, where the
    // load is shown. With band choices, the band's columns show and the DC figures wait in
    // the column menu.
    bool ShownByDefault(int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    enum class Kind { Rank, Position, Figure, Power, Load, Band };
    // The band's columns, by index.
    enum BandColumn { WorstLossError, WorstReturnLoss, Meets, Parts, Reversible, Yield };
    struct Column {
        Kind kind;
        std::size_t index; // position or figure
        bool operator==(const Column &o) const { return kind == o.kind && index == o.index; }
    };
    struct Cell {
        QString text;
        double key = 0.0;
        QString says; // tooltip and accessible description
        bool hot = false;
    };
    // What the cells are made from: the table changes when any of it does.
    struct Source {
        int generation = -1;
        Topology topology = kAllTopologies[0];
        bool rated = false;
        std::optional<CaseSize> size;
        std::optional<double> ambient;
        std::string separator;
        bool band = false;
        bool operator==(const Source &o) const;
    };

    QString Heading(const Column &column, bool oneLine) const;
    Cell MakeCell(const StandardValuesDesign &design, std::size_t row, const Column &column) const;
    Cell MakeBandCell(const StandardValuesDesign &design, std::size_t row,
                      std::size_t column) const;

    Source FSource;
    std::vector<Column> FColumns;
    std::vector<std::vector<Cell>> FCells;
    std::vector<std::pair<int, QColor>> FPins;
    QColor FWarning;
};

// The choices sorted by any column (by the numbers behind the texts), and the table as a
// parts list copies it.
class ChoicesProxy : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit ChoicesProxy(QObject *parent = nullptr);

    // The rank of the choice in a row as sorted, 0 for none; and the row a rank sorts to, -1
    // for none.
    int Rank(int row) const;
    int RowOf(int rank) const;
    // Tab-separated, under `title` and the one-line headings, in the order shown: the columns
    // for which `shown` holds.
    QString Text(const QString &title, const std::function<bool(int column)> &shown) const;
};
