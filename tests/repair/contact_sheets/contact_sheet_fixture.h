#pragma once
// Contact sheets for the tests: four areas with one office each, the handler
// 李明华 (1002) in force, 孙丽 (1007) ended, 王秀英 (1003) from next month,
// a helper that writes a sheet with its originating and follow-up orders, and
// a click on a tree node.
#include <QString>
#include <QStringList>
#include <QTest>

#include "platform/flex_grid.h"
#include "platform/tree_view.h"
#include "repair/contact_sheets/contact_sheet_window.h"
#include "support/window_test.h"

namespace sheettest {

inline const QString kBase = QStringLiteral(
    "INSERT INTO 区域设置 (区域编号, 区域名称) VALUES ('1', '东区'), ('11', '北区'), ('7', '南区'), ('9', '西区');"
    "INSERT INTO 区域对应管理处 (区域码, 管理处码) VALUES ('1', '01'), ('11', '11'), ('7', '07'), ('9', '09');"
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('0102', '工程管理部'), ('0201', '翠湖花园管理处');"
    "INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号) VALUES ('010201', '工程部经理', '0102'),"
    " ('020102', '客服接待员', '0201');"
    "INSERT INTO 员工档案 (工号, 姓名) VALUES ('1002', '李明华'), ('1003', '王秀英'), ('1004', '陈志强'),"
    " ('1008', '吴海涛');"
    "INSERT INTO PG联系单处理人员 (部门编号, 岗位编号, 工号, 姓名, 说明, 开始日期, 终止日期) VALUES"
    " ('0102', '010201', '1002', '李明华', '0102 工程管理部', '2025-01-01 00:00:00', NULL),"
    " ('0201', '020102', '1007', '孙丽', '0201 翠湖花园管理处', '2025-01-01 00:00:00', '2025-06-30 00:00:00'),"
    " ('0201', '020102', '1003', '王秀英', '0201 翠湖花园管理处', '2026-04-01 00:00:00', NULL);");

struct Sheet {
    QString no;  // the sheet is "LXD" + no, its orders "O" + no and "F" + no
    QString office = QStringLiteral("01");
    QString originAreas{};
    QString followAreas{};
    QString date = QStringLiteral("2026-03-10 09:00:00");
    bool decided = false;
    bool followUp = true;
    QString handledBy = QStringLiteral("王秀英 客服接待员");
};

inline QString Quoted(const QString& text) { return QLatin1Char('\'') + text + QLatin1Char('\''); }

// The rows of one sheet: the originating order (closed, with the sheet date),
// the follow-up order that carries the sheet's number, and the sheet.
inline QString SheetSql(const Sheet& s) {
    const QString sheetNo = QStringLiteral("LXD") + s.no;
    const QString origin = QStringLiteral("O") + s.no;
    QString sql =
        QStringLiteral(
            "INSERT INTO PG派工单 (编号, 管理处, 区域DH, 报修人, 地址, 联系电话, 报修来源, 微信名, 报修部位,"
            " 维修项目, 报修时间, 维修人, 报修人指定维修人, 保修, 费用自理, 销单日期, 未完成原因, 联系单日期)"
            " VALUES (%1, %2, %3, '邓超', '翠湖花园2栋302', '13800000101', '业户报修', NULL, '卫生间', '自用部位',"
            " '2026-03-01 09:15:00', '1008,1004', 0, 1, 0, '2026-03-02 16:00:00', '需楼上配合', %4);")
            .arg(Quoted(origin), Quoted(s.office), Quoted(s.originAreas), Quoted(s.date));
    if (s.followUp)
        sql += QStringLiteral(
                   "INSERT INTO PG派工单 (编号, 管理处, 区域DH, 报修人, 地址, 联系电话, 报修部位, 维修项目, 报修时间,"
                   " 报修内容, 原任务单编号, 联系单编号, 联系单处理日期) VALUES (%1, %2, %3, '邓超', '翠湖花园2栋302',"
                   " '13800000101', '卫生间', '自用部位', '2026-03-02 16:00:00', '吊顶渗水', %4, %5, %6);")
                   .arg(Quoted(QStringLiteral("F") + s.no), Quoted(s.office), Quoted(s.followAreas), Quoted(origin),
                        Quoted(sheetNo), s.decided ? QStringLiteral("'2026-03-12 10:00:00'") : QStringLiteral("NULL"));
    sql +=
        QStringLiteral(
            "INSERT INTO PG工作联系单 (联系单编号, PG派工单ID, 任务单号, 联系原因, 勘查人, 经办人, 联系单日期, 处理日期,"
            " 处理人, 处理结果, 部门, 岗位, 工号) VALUES (%1, (SELECT ID FROM PG派工单 WHERE 编号 = %2), %2,"
            " '楼上防水失效', '陈志强', %3, %4, %5);")
            .arg(Quoted(sheetNo), Quoted(origin), Quoted(s.handledBy), Quoted(s.date),
                 s.decided ? QStringLiteral("'2026-03-12 10:00:00', '王秀英', '已协调', '0201', '020102', '1003'")
                           : QStringLiteral("NULL, NULL, NULL, NULL, NULL, NULL"));
    return sql;
}

inline QString SheetsSql(const QList<Sheet>& sheets) {
    QString sql;
    for (const Sheet& s : sheets)
        sql += SheetSql(s);
    return sql;
}

// 1002 李明华 of 0102 工程管理部, post 010201 工程部经理: a handler in force.
inline QStringList handlerLogin() {
    return {QStringLiteral("1002"),       QStringLiteral("李明华"), QStringLiteral("0102"),
            QStringLiteral("工程管理部"), QStringLiteral("010201"), QStringLiteral("工程部经理")};
}

// The sheet numbers the grid shows, in order.
inline QStringList listedSheets(const platform::FlexGrid* grid) {
    QStringList out;
    for (int r = 1; r < grid->rows(); ++r)
        out << grid->textMatrix(r, repair::kSheetColNo);
    return out;
}

inline QStringList column(const platform::FlexGrid* grid, int col) {
    QStringList out;
    for (int r = 1; r < grid->rows(); ++r)
        out << grid->textMatrix(r, col);
    return out;
}

class SheetWindowTest : public testsupport::WindowTest {
protected:
    explicit SheetWindowTest(const QString& sheets = QString(), const QStringList& user = handlerLogin())
        : WindowTest(kBase + sheets), user_(user) {}
    void SetUp() override {
        login(user_);
        WindowTest::SetUp();
    }
    repair::frm维修工作联系单处理* openWindow() {
        auto* w = open<repair::frm维修工作联系单处理>();
        grid_ = w->MSFlexGrid1;
        return w;
    }
    // Ticks the areas with these codes and unticks the others.
    static void tickAreas(repair::frm维修工作联系单处理* w, const QStringList& codes) {
        for (const QString& area : testsupport::listTexts(w->List1))
            testsupport::tickItem(w->List1, area, codes.contains(area.section(QLatin1Char(' '), 0, 0)));
    }
    platform::FlexGrid* grid_ = nullptr;

private:
    QStringList user_;
};

}  // namespace sheettest
