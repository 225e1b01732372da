#pragma once
// A list read once into memory and shown a page at a time in a grid: the
// page label "第 01 页 共 03 页", the buttons 首页, 上一页, 下一页 and 尾页 and
// a page box that takes a page number on Enter. The window keeps the rows
// and fills a page when told; paging never goes back to the database.
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace platform {
class FlexGrid;
}

namespace repair {

// Data rows that fit wholly in `gridHeight` under a header row
// `headerHeight` high (rows as high as the header): their ratio less one,
// rounded down; never below 0.
int PageSizeFor(int gridHeight, int headerHeight);
// Pages of `entries` rows at `pageSize` a page (pageSize > 0).
int PageCountFor(int entries, int pageSize);
// "第 " page " 页 共 " count " 页", both with at least two digits.
QString PageLabel(int page, int count);
// The page the page box names: its leading number, when above 0 and not
// above `count`, to the nearest whole page (halves to even) when that is at
// least 1; nothing otherwise.
std::optional<int> PageOfBox(const QString& text, int count);

class PagedGrid : public QObject {
public:
    struct Controls {
        platform::FlexGrid* grid;
        QLabel* label;                          // Label19
        std::array<QAbstractButton*, 4> pages;  // Image2(0..3): 首页, 上一页, 下一页, 尾页
        QLineEdit* box;                         // Text6
    };
    // `showPage` fills the grid with one page of the window's rows.
    PagedGrid(const Controls& controls, std::function<void(int page)> showPage);

    int PageSize = 0;
    int PageCount = 0;
    int CurrentPage = 1;

    // PageSize from the grid's height now, less its frame and its horizontal
    // scroll bar; the page count stays.
    void resized();
    // After a load of `entries` rows: a PageSize of 0 puts them all on one
    // page; PageCount and the label. False (label "第 00 页 共 00 页",
    // PageCount kept) when there is none.
    bool loaded(int entries);
    // The entries (from 0) of `page`: the first and how many, within `entries`.
    std::pair<int, int> span(int page, int entries) const;
    // The label for `page` of PageCount.
    void showLabel(int page);

    void Image2_Click(int index);
    void Text6_KeyPress(int key);
    void Text6_LostFocus();

private:
    void wire();
    bool hasRows() const;

    Controls c_;
    std::function<void(int)> showPage_;
};

}  // namespace repair
