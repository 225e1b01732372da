-- Document types and names for the drafts window: a request whose rich-text
-- template holds the placeholders the saving fills in, a notice whose HTML
-- template is a form with a picture and an insertable row, and a report that
-- its department head approves first. Urgency levels and seals (one voided).
INSERT INTO XZ文件类型 (ID, 类型编号, 类型名称) VALUES
    (1, '01', '通知公告'),
    (2, '02', '请示报告');

INSERT INTO XZ文件名称 (ID, 文件编号, 文件名称, 文件类型, 流程类型, 是否公告, 是否通知, 印章名称, 审批文件, 修改路径,
                       部门主管审批) VALUES
    (1, 'TZ01', '停水停电通知', '01', '单级', 0, 1, '行政公章', 0, 1, 0),
    (2, 'QS01', '工程整改请示', '02', NULL, 0, 0, NULL, 1, 1, 0),
    (3, 'BG01', '费用支出报告', '02', '多级', 0, 0, '财务专用章', 1, 0, 1);

INSERT INTO 编码规则 (编号, 名称, 文头, 是否部门简称, 是否含年, 是否含月, 是否含日, 流水号位数) VALUES
    ('TZ01', '停水停电通知', 'TZ', 0, 1, 0, 0, 4),
    ('QS01', '工程整改请示', 'QS', 1, 1, 1, 0, 3),
    ('BG01', '费用支出报告', 'BG', 1, 1, 0, 0, 0);

INSERT INTO XZ文件模板 (ID, 行政文件ID, 文件编号, 模板标题, 模板文件类型, 模板内容) VALUES
    (1, 1, 'TZ01', '停水停电通知.htm', 'HTML', '<HTML><HEAD><META http-equiv="Content-Type" content="text/html; charset=gb2312"><TITLE>停水停电通知</TITLE></HEAD>
<BODY>
<P align=center><IMG src="fileimg/tz_logo.png"></P>
<H2 align=center>《标题》</H2>
<P>拟稿部门：《拟稿部门》　拟稿人：《拟稿人》　日期：《拟稿日期》</P>
<P>停水区域：<INPUT name=quyu value=""></P>
<P>是否停电：<INPUT type=checkbox name=tingdian></P>
<P>影响程度：<SELECT name=chengdu> <OPTION value=轻微>轻微</OPTION><OPTION value=一般>一般</OPTION><OPTION value=严重>严重</OPTION></SELECT></P>
<TABLE border=1>
<TR><TD>楼栋</TD><TD>时间</TD></TR>
<TR NAME="明细行"><TD><INPUT name=loudong></TD><TD><INPUT name=shijian></TD></TR>
</TABLE>
<P>说明：<TEXTAREA name=shuoming rows=3 cols=40></TEXTAREA></P>
<P align=right>《拟稿部门》</P>
</BODY></HTML>'),
    (2, 2, 'QS01', '工程整改请示', 'RTF', '{\rtf1\ansi\ansicpg936\deff0\deflang1033\deflangfe2052{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}{\f1\fnil\fcharset134 \''ba\''da\''cc\''e5;}}
{\colortbl ;\red0\green0\blue0;\red192\green0\blue0;}
\viewkind4\uc1\pard\qc\f1\fs36\cf2\b \{\''d6\''f7\''cc\''e2\}
\par\pard\qr\f0\fs21\cf1\b0 \''ce\''c4\''ba\''c5\''a3\''ba\{\''ce\''c4\''bc\''fe\''b1\''e0\''ba\''c5\}    \''bd\''f4\''bc\''b1\''b3\''cc\''b6\''c8\''a3\''ba\{\''bd\''f4\''bc\''b1\''b3\''cc\''b6\''c8\}
\par\pard\fi420 \''b8\''f7\''cf\''e0\''b9\''d8\''b2\''bf\''c3\''c5\''a3\''ba\''cf\''d6\''bd\''ab\''b9\''a4\''b3\''cc\''d5\''fb\''b8\''c4\''ca\''c2\''cf\''ee\''c7\''eb\''ca\''be\''c8\''e7\''cf\''c2\''a3\''ac\''c7\''eb\''d3\''e8\''c9\''f3\''c5\''fa\''a1\''a3
\par\pard\fi420 \''d2\''bb\''a1\''a2\''d5\''fb\''b8\''c4\''c4\''da\''c8\''dd\''a3\''ba
\par\pard\fi420 \''b6\''fe\''a1\''a2\''cb\''f9\''d0\''e8\''b7\''d1\''d3\''c3\''a3\''ba\ul     \''d4\''aa\ulnone 
\par\pard\qr \{\''cb\''f9\''ca\''f4\''b2\''bf\''c3\''c5\}
}
');

INSERT INTO XZ文件模板图片 (ID, TemplatID, ImageName, Image) VALUES
    (1, 1, 'fileimg/tz_logo.png', X'89504e470d0a1a0a0000000d4948445200000030000000100802000000dfcc6be60000002749444154789c6338c0c030a8d0c0bb60d441a30e1a75d0a88306191a78178c3a68d441c3dd4100e21c401f0f49a7b90000000049454e44ae426082');

INSERT INTO XZ紧急程度 (ID, 紧急程度, 时限, 岗位, 岗位编号, 序) VALUES
    (1, '一般', 72, NULL, NULL, 1),
    (2, '紧急', 24, NULL, NULL, 2),
    (3, '特急', 4, NULL, NULL, 3);

INSERT INTO XZ印章设置 (ID, 名称, 作废日期) VALUES
    (1, '行政公章', NULL),
    (2, '财务专用章', NULL),
    (3, '合同专用章', '2025-12-31 00:00:00');
