#pragma once

#include "calc/advice.h"

#include <QAbstractTableModel>

#include <cstddef>
#include <optional>
#include <vector>

class StandardValuesDesign;

// The design's advice as a grid: a row a topology, a column for ideal parts and one a case
// size; each cell "meets up to 7.8 GHz" or "misses by 1.2 dB", or "…" until its result comes.
class AdviceModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit AdviceModel(QObject *parent = nullptr);

    // The grid anew (cell < 0), or one cell's result (StandardValuesDesign::AdviceFound).
    void Show(const StandardValuesDesign &design, int cell = -1);
    // The design's cell at an index; nothing where the grid has none.
    std::optional<std::size_t> CellAt(const QModelIndex &index) const;
    QModelIndex IndexOf(std::size_t cell) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Cell {
        QString text;
        QString says;
        std::optional<bool> meets;
    };
    static int ColumnOf(const AdviceCell &cell);

    std::vector<Topology> FRows;
    // Per row and column, the design's cell index; -1: none.
    std::vector<std::vector<int>> FIndex;
    std::vector<Cell> FCells; // by the design's cell index
};
