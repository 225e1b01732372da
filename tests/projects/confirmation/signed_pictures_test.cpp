/*
 * Checks how signature pictures of a confirmation are scaled and kept as attachments. A table of
 * sizes pins the scaling; then pictures go through StoreSignedPicture into the test database and
 * come back through ReadSignedPictures, with the work folder pointed at a temporary directory
 * beforehand.
 */
#include "projects/confirmation/signed_pictures.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "db/query.h"
#include "platform/app_paths.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

// A picture wider than it is high gets the width 979 and a height in proportion, the others get
// the height 734. So 500 × 400 becomes 979 × 783 (979 × 400 / 500 = 783.2), which a fit into a box
// 734 high would not allow.
TEST(SignedPictures, ReduceToTheScanWidthOrHeightNotIntoABox) {
    const struct {
        QSize from, to;
    } cases[] = {
        {{2000, 1000}, {979, 490}},                                                        // 14685 × 7342.5 twips
        {{600, 600}, {734, 734}},   {{300, 400}, {551, 734}}, {{4000, 3000}, {979, 734}},  // 11013.75 twips high
        {{500, 400}, {979, 783}},  // 11748 twips high: beyond the scan height
    };
    for (const auto& c : cases)
        EXPECT_EQ(projects::ReducedPictureSize(c.from), c.to) << c.from.width() << "x" << c.from.height();
}

TEST(SignedPictures, AreStoredAsJpegUnderTheirOwnNameAndOnlyConfirmationOnesComeBack) {
    // Two other kinds under LX-1 and a confirmation of LX-2: the read must filter by number and by
    // kind to leave all three out.
    testsupport::TestDatabase database(QStringLiteral(
        "INSERT INTO 零星工程附件 (编号, 性质, 附件名称, 附件内容) VALUES ('LX-1', '申请', '申请.jpg', X'00'),"
        " ('LX-1', '审批', '审批.jpg', X'00'), ('LX-2', '确认', '别的.jpg', X'00');"));
    QTemporaryDir work;
    platform::AppPaths::setWorkFolder(work.path());
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Storing the same name twice must add a second row, not replace the first.
    for (int i = 0; i < 2; ++i) {
        const db::Result<qint64> id = projects::StoreSignedPicture(QStringLiteral("LX-1"), QStringLiteral("签字.BMP"),
                                                                   picture);
        ASSERT_TRUE(id);
    }
    const db::Result<QList<projects::SignedPicture>> stored = projects::ReadSignedPictures(QStringLiteral("LX-1"));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 2);
    for (const projects::SignedPicture& p : *stored) {
        EXPECT_EQ(p.name, "签字.BMP");
        EXPECT_EQ(p.picture.size(), QSize(979, 490));
    }
    // The stored bytes are read directly, because the name still ends in .BMP and a decoded
    // picture does not tell its format. JPEG data begins with FF D8.
    const QByteArray content = db::scalar(QStringLiteral("SELECT 附件内容 FROM 零星工程附件 WHERE ID = ?"),
                                          {stored->first().id})
                                   ->toByteArray();
    EXPECT_TRUE(content.startsWith("\xFF\xD8")) << "JPEG content";
    platform::AppPaths::setWorkFolder(QString());
}

}  // namespace
