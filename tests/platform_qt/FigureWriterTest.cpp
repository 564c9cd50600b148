/*
 * Draws one sample figure and checks each format it can be exported to by reading the bytes back
 * with an independent reader: QImage for the two PNGs, an SVG parser and QSvgRenderer for the SVG,
 * and the Poppler tools for the PDF. The figure's own raster or the known coordinates of its
 * shapes serve as the reference. The last test drives Qt's file dialog from a timer, because the
 * call that opens it does not return until the dialog is closed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/Host.h"
#include "platform/qt/FigureWriter.h"
#include "support/ExportedFiles.h"
#include "support/TemporaryDirectory.h"

namespace {

using namespace platform;

// At 96 dots an inch this size gives whole numbers in the other units: 375 by 250 pixels at 300
// dpi (120 * 300 / 96) and 90 by 60 points (120 * 72 / 96). A change here has to be carried into
// the expected sizes and sample points below.
constexpr int Width = 120;
constexpr int Height = 80;

// A small figure of what the windows draw: a filled band, a black block, a trace, a red line,
// a row of pixels and two labels, one with letters a font may join.
std::unique_ptr<FigureCanvas> SampleFigure() {
    std::unique_ptr<FigureCanvas> figure = qt::NewFigureCanvas(Width, Height);
    figure->SetTitle("Test figure");
    figure->FillRect(Rect{0, 0, Width, Height}, LightGrayBrush);
    figure->FillRect(Rect{10, 10, 30, 30}, BlackBrush);
    figure->MoveTo(40, 60);
    // The trace is a sawtooth between rows 51 and 60: y is 59 at x = 41, 51 at x = 49 and back to
    // 60 at x = 50.
    for (int x = 41; x < 110; ++x) figure->LineTo(x, 60 - (x % 10));
    // The red pen is chosen only after the trace, which has to stay black for the SVG test to find
    // it.
    figure->SelectPen(Pen{PenStyle::Solid, 1, Rgb(255, 0, 0)});
    figure->MoveTo(100, 5);
    figure->LineTo(100, 70);
    for (int x = 40; x < 60; ++x) figure->SetPixel(x, 20, Rgb(128, 128, 128));
    figure->SetBackgroundMode(BackgroundMode::Transparent);
    figure->TextOut(40, 65, "Difference");
    figure->TextOut(5, 40, "4500");
    return figure;
}

std::filesystem::path Written(const test_support::TemporaryDirectory& dir, const std::string& name,
                              const std::optional<std::string>& bytes) {
    const std::filesystem::path path = dir.Path() / name;
    std::ofstream out(path, std::ios::binary);
    // With no bytes the file is still made, but empty. The stream closes as the function returns,
    // so the caller can read the whole file at once.
    if (bytes) out << *bytes;
    return path;
}

TEST(FigureWriter, APngIsTheRasterPixelForPixel) {
    const std::unique_ptr<FigureCanvas> figure = SampleFigure();
    const std::optional<std::string> bytes = qt::FigureBytes(*figure, FigureFormat::Png);
    ASSERT_TRUE(bytes);
    const QImage image = QImage::fromData(QByteArray::fromStdString(*bytes), "PNG");
    ASSERT_EQ(image.size(), QSize(Width, Height));
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const Color c = figure->GetPixel(x, y);
            // qRgb gives a fully opaque value, so the comparison also requires that the image has
            // no transparency.
            ASSERT_EQ(image.pixel(x, y), qRgb(c.Red, c.Green, c.Blue)) << x << ", " << y;
        }
    }
    // An inch is 0.0254 m, which turns dots per metre into dpi. PNG stores whole dots per metre,
    // 3780 for 96 dpi, hence the tolerance.
    EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 96.0, 0.5);
}

TEST(FigureWriter, APrintPngIsTheFigureAt300Dpi) {
    const std::unique_ptr<FigureCanvas> figure = SampleFigure();
    const std::optional<std::string> bytes = qt::FigureBytes(*figure, FigureFormat::PrintPng);
    ASSERT_TRUE(bytes);
    const QImage image = QImage::fromData(QByteArray::fromStdString(*bytes), "PNG");
    EXPECT_EQ(image.size(), QSize(375, 250));
    EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 300.0, 0.5);
    // Sample points are divided by 3.125 to get back to the figure: 62 falls at 19.8, inside the
    // block from 10 to 30; 370 at 118.4, clear of every shape; and 313 at 100.2, on the red line.
    EXPECT_EQ(image.pixel(62, 62), qRgb(0, 0, 0)) << "the middle of the black block, scaled";
    EXPECT_EQ(image.pixel(370, 5), qRgb(192, 192, 192)) << "the light gray band";
    EXPECT_EQ(image.pixel(313, 100), qRgb(255, 0, 0)) << "the red line, scaled";
}

TEST(FigureWriter, AnSvgHasPathsAndRealText) {
    test_support::TemporaryDirectory dir;
    const std::unique_ptr<FigureCanvas> figure = SampleFigure();
    const std::optional<std::string> bytes = qt::FigureBytes(*figure, FigureFormat::Svg);
    const test_support::SvgContents svg = test_support::ReadSvg(Written(dir, "figure.svg", bytes));
    ASSERT_TRUE(svg.WellFormed);
    EXPECT_GE(svg.Elements.at("path"), 2) << "the trace and the red line";
    // An embedded image would mean that part of the figure had been exported as pixels rather than
    // as vectors.
    EXPECT_EQ(svg.ImageElements(), 0);
    EXPECT_TRUE(svg.HasText("Difference"));
    EXPECT_TRUE(svg.HasText("4500"));
    EXPECT_NE(bytes->find("DejaVu Sans"), std::string::npos) << "in the font the windows use";
    EXPECT_NE(bytes->find("<title>Test figure</title>"), std::string::npos);

    QSvgRenderer renderer(QByteArray::fromStdString(*bytes));
    ASSERT_TRUE(renderer.isValid());
    // The view box equals the figure's size in pixels, so rendering to an image of that size is
    // one to one and coordinates can be compared directly.
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, Width, Height));
    QImage shown(Width, Height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn on it.
    shown.fill(Qt::white);
    QPainter painter(&shown);
    renderer.render(&painter);
    // Painting has to be finished before the pixels are read.
    painter.end();
    EXPECT_EQ(shown.pixel(20, 20), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(118, 2), qRgb(192, 192, 192));
    // The vectors lie on the pixels the raster drew: the trace where it is black, the red line.
    int traced = 0;
    // Rows 45 to 61 enclose the trace and leave out the gray pixels at row 20 and the label that
    // starts at 65. The limit of 100 allows for smoothed edges.
    for (int x = 41; x < 109; ++x) {
        for (int y = 45; y < 62; ++y) {
            if (figure->GetPixel(x, y) != Black) continue;
            EXPECT_LT(qGray(shown.pixel(x, y)), 100) << "trace at " << x << ", " << y;
            ++traced;
        }
    }
    // Of the 68 columns the red line covers one, so the trace leaves about 67 to compare; the
    // count shows that the loop really met it.
    EXPECT_GT(traced, 60);
    EXPECT_GT(qRed(shown.pixel(100, 40)), 200);
    EXPECT_LT(qGreen(shown.pixel(100, 40)), 100);
}

TEST(FigureWriter, APdfIsVectorsWithItsFontEmbedded) {
    test_support::TemporaryDirectory dir;
    const std::unique_ptr<FigureCanvas> figure = SampleFigure();
    const std::optional<std::string> bytes = qt::FigureBytes(*figure, FigureFormat::Pdf);
    ASSERT_TRUE(bytes);
    // This check needs no outside tool, so it runs even where the rest of the test is skipped.
    ASSERT_TRUE(bytes->starts_with("%PDF"));
    if (!test_support::HavePoppler()) GTEST_SKIP() << "poppler-utils is missing";
    const std::filesystem::path pdf = Written(dir, "figure.pdf", bytes);
    const std::string text = test_support::Poppler("pdftotext", pdf);
    EXPECT_NE(text.find("Difference"), std::string::npos) << "the letters, not a ligature: " << text;
    EXPECT_NE(text.find("4500"), std::string::npos) << text;
    EXPECT_EQ(test_support::PdfImages(pdf), 0) << test_support::Poppler("pdfimages", pdf);
    const std::string fonts = test_support::Poppler("pdffonts", pdf);
    EXPECT_NE(fonts.find("DejaVuSans-Bold"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find(" yes "), std::string::npos) << "embedded:\n" << fonts;
    const std::string info = test_support::Poppler("pdfinfo", pdf);
    EXPECT_NE(info.find("90 x 60 pts"), std::string::npos) << "a pixel is 1/96 inch:\n" << info;
    EXPECT_NE(info.find("Test figure"), std::string::npos) << info;
}

// Qt's file dialog, driven as a user does: it starts where the program says with the name it
// suggests; the user picks another filter and types another name.
TEST(SaveFileDialog, StartsInTheDirectoryWithTheSuggestedName) {
    test_support::TemporaryDirectory dir;
    SaveFileQuestion question;
    question.Caption = "Export";
    question.Directory = dir.Path().string();
    question.SuggestedName = "ALovela-Star01.svg";
    question.Filters = {"SVG figure (*.svg)", "PDF figure (*.pdf)"};

    QString shownDirectory, shownName, shownTitle;
    // The timer is set before the question is asked and fires inside the dialog's own event loop.
    // The variables captured by reference are still there, since this function is waiting in the
    // call below.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || dialog->objectName() != "SaveFileDialog") return;
        shownTitle = dialog->windowTitle();
        shownDirectory = dialog->directory().absolutePath();
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (name == nullptr) return;
        // The suggested name is read before the new one replaces it.
        shownName = name->text();
        dialog->selectNameFilter("PDF figure (*.pdf)");
        name->setText("handout.pdf");
        QTest::keyClick(name, Qt::Key_Return);
    });
    const std::optional<SaveFileAnswer> answer = CurrentHost().AskSaveFileName(question);
    EXPECT_EQ(shownTitle.toStdString(), "Export");
    EXPECT_EQ(std::filesystem::path(shownDirectory.toStdString()), dir.Path());
    EXPECT_EQ(shownName.toStdString(), "ALovela-Star01.svg");
    ASSERT_TRUE(answer);
    EXPECT_EQ(std::filesystem::path(answer->Path), dir.Path() / "handout.pdf");
    // The filter is reported as an index counted from 0, so the PDF entry, second in the list, is
    // 1.
    EXPECT_EQ(answer->Filter, 1);

    // The first timer fired once only, so the second question needs its own to close the dialog.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    EXPECT_FALSE(CurrentHost().AskSaveFileName(question)) << "cancelled";
}

}  // namespace
