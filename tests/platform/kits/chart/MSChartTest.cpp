// The chart control: what it holds after the host's calls in their order, what
// Refresh fixes for drawing, and the picture it draws.
#include "CoreTestSupport.h"
#include "WindowRecord.h"
#include "mfc/MfcTestSupport.h"

#include <platform/afxwin.h>
#include <platform/kits/MSChart.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace {

// Drives a chart control through its wrapper on a dialog page and checks the values it hands back,
// the snapshot Refresh takes and the pixels it paints. A registered dialog template places the
// control, data exchange attaches the wrapper, and the fixture creates and destroys the page
// around each test. The picture tests go through Draw, which makes the setter calls before Refresh
// and Repaint, and then through Shot and CountNear, which grab the widget and count pixels close
// to a given colour. Value formatting is tested alone, without a window.
constexpr UINT kChartPage = 9301;
constexpr int kChartId = 1445;

// The item's id must be the one DDX_Control asks for, or the wrapper finds no control to attach
// to. The 300 dialog units across come out as the 450 pixels the first test expects, so a change
// of font or size here moves that number.
const platform::DialogTemplateRegistrar
    g_chartPage(kChartPage, {WS_CHILD | WS_VISIBLE | DS_SETFONT,
                             0,
                             0,
                             0,
                             300,
                             180,
                             u"",
                             u"宋体",
                             9,
                             {{kChartId, CHART_CLASSNAME, u"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 300, 180}}});

class ChartPage : public CDialog {
  public:
    ChartPage() : CDialog(kChartPage) {}
    CMSChart m_chart;

  protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        // UpdateData in SetUp leads here, so m_chart has its window before a test uses it.
        DDX_Control(pDX, kChartId, m_chart);
    }
};

// The values add up to 2997.75, so the first three pie slices take about 42, 33 and 15 per cent.
// That is enough area for the pixel counts of the pie test.
const ChartData kFive = {
    {u"矿泉水 550ml", 1250.5}, {u"可乐 330ml", 980.0}, {u"薯片", 455.25}, {u"方便面", 300.0}, {u"口香糖", 12.0},
};

// The host's drawing calls, in the order the stock report makes them.
void Draw(CMSChart& chart, long type, const ChartData& data, const CString& format = u"0.00")
{
    chart.SetChartType(type);
    chart.SetChartData(data);
    chart.SetColumnLabel(u"");
    // Runs after SetChartData because labels belong to a series, and there is none without data.
    // The five rows of kFive form one series, so the loop ends after k = 1.
    for (long k = 1; k <= static_cast<long>(data.size()) && k <= chart.GetSeriesCount(); ++k)
        chart.SetDataPointLabels(k, {CHART_LABEL_ABOVE, format});
    // Repaint shows what Refresh has fixed, so the two cannot change places.
    chart.Refresh();
    chart.Repaint(TRUE);
}

class MSChartTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp skips the test body, so the tests can use the chart's window
        // without checking it again.
        ASSERT_TRUE(page.Create(kChartPage, &top));
        page.UpdateData(FALSE);
        ASSERT_NE(page.m_chart.GetSafeHwnd(), nullptr);
        coretest::Pump();
    }
    void TearDown() override
    {
        page.DestroyWindow();
        coretest::Pump();
    }
    // Pumps first so that pending work is done before the grab, then keeps a PNG under the given
    // name for looking at by eye. A handle without a widget gives a null image, which is not
    // saved. OXA_SHOTS_DIR has to be a string literal, because it is pasted to the "/" when
    // compiling.
    QImage Shot(const char* name)
    {
        coretest::Pump();
        QWidget* widget = platform::ui::WidgetOfWindow(page.m_chart.GetSafeHwnd());
        QImage image = widget ? widget->grab().toImage() : QImage();
        QDir().mkpath(QStringLiteral(OXA_SHOTS_DIR));
        if (!image.isNull())
            image.save(QStringLiteral(OXA_SHOTS_DIR "/") + QLatin1String(name) + QStringLiteral(".png"));
        return image;
    }
    // A pixel counts when red, green and blue each differ by at most 7, so slight rendering
    // differences do not matter. For 79, 129, 189 a red of 86 still counts and 87 does not.
    static int CountNear(const QImage& image, QColor colour)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - colour.red()) < 8 && std::abs(c.green() - colour.green()) < 8 &&
                    std::abs(c.blue() - colour.blue()) < 8)
                    ++n;
            }
        return n;
    }
    // Declared before page, so the parent is built first and destroyed last.
    mfctest::TopWindow top{500, 330};
    ChartPage page;
};

} // namespace

TEST_F(MSChartTest, ATemplatePlacesTheControlAndTheWrapperAttaches)
{
    EXPECT_TRUE(platform::ui::IsClass(page.m_chart.GetSafeHwnd(), CHART_CLASSNAME));
    CRect rc;
    page.m_chart.GetClientRect(rc);
    EXPECT_EQ(rc.Width(), 450) << "300 dialog units across";
    EXPECT_EQ(page.m_chart.GetChartType(), CHART_TYPE_BAR_2D) << "a new chart is a bar chart";
    EXPECT_EQ(page.m_chart.GetSeriesCount(), 0) << "without data there is no series";
    CMSChart unattached;
    EXPECT_EQ(unattached.GetChartType(), 0);
    // Without a window the setter and Refresh have no effect, and the data read back is empty.
    unattached.SetChartData(kFive);
    unattached.Refresh();
    EXPECT_TRUE(unattached.GetChartData().empty());
}

TEST_F(MSChartTest, ItHoldsWhatTheHostSetAndRefreshFixesItForDrawing)
{
    CMSChart& chart = page.m_chart;
    chart.SetTitleText(u"库存金额");
    chart.SetAxisTitle(CHART_AXIS_X, u"货品");
    // 7 names no axis: the text is dropped, reading it gives an empty string, and the X title set
    // before stays.
    chart.SetAxisTitle(7, u"不存在");
    EXPECT_EQ(chart.GetAxisTitle(CHART_AXIS_X), CString(u"货品"));
    EXPECT_EQ(chart.GetAxisTitle(7), CString());
    chart.SetAxisTitle(CHART_AXIS_Y, u"金额");
    EXPECT_EQ(chart.GetAxisTitle(CHART_AXIS_Y), CString(u"金额"));
    chart.SetColumnLabel(u"期末金额");
    EXPECT_EQ(chart.GetColumnLabel(), CString(u"期末金额"));
    chart.SetColumnLabel(u"");
    // Set to pie first, so that the unknown type 3 falling back to the default bar chart would be
    // noticed.
    chart.SetChartType(CHART_TYPE_PIE_2D);
    chart.SetChartType(3);
    EXPECT_EQ(chart.GetChartType(), CHART_TYPE_PIE_2D) << "an unknown type is ignored";
    chart.SetChartData(kFive);
    EXPECT_EQ(chart.GetChartData(), kFive);
    EXPECT_EQ(chart.GetSeriesCount(), 1) << "one value column";
    EXPECT_TRUE(chart.GetDrawn().entries.empty()) << "nothing is drawn before Refresh";

    chart.SetDataPointLabels(2, {CHART_LABEL_ABOVE, u"0.0"});
    EXPECT_EQ(chart.GetDataPointLabels(2), ChartPointLabels{}) << "there is no second series";
    chart.SetDataPointLabels(1, {CHART_LABEL_ABOVE, u"0.00"});
    EXPECT_EQ(chart.GetDataPointLabels(1), (ChartPointLabels{CHART_LABEL_ABOVE, u"0.00"}));
    chart.Refresh();
    const ChartDrawn drawn = chart.GetDrawn();
    EXPECT_EQ(drawn.chartType, CHART_TYPE_PIE_2D);
    EXPECT_EQ(drawn.entries, kFive);
    EXPECT_EQ(drawn.title, CString(u"库存金额"));
    // The snapshot has one axis title, and it is the X one although a Y title was set too.
    EXPECT_EQ(drawn.axisTitle, CString(u"货品"));
    EXPECT_TRUE(drawn.columnLabel.IsEmpty());
    EXPECT_EQ(drawn.pointLabels, (std::vector<CString>{u"1250.50", u"980.00", u"455.25", u"300.00", u"12.00"}));

    // New data keeps the label settings of the series; Refresh draws the new rows.
    chart.SetChartData({{u"甲", 1.005}, {u"", 0.0}});
    chart.Refresh();
    EXPECT_EQ(chart.GetDrawn().entries.size(), 2u);
    EXPECT_EQ(chart.GetDrawn().pointLabels.size(), 2u);
    chart.SetDataPointLabels(1, {CHART_LABEL_NONE, u"0.00"});
    chart.Refresh();
    EXPECT_TRUE(chart.GetDrawn().pointLabels.empty()) << "labels switched off";
}

TEST(MSChartValueFormat, TheFormatGivesTheDecimals)
{
    // The zeros after the point give the decimals. Halves go away from zero, so 1250.5 becomes
    // 1251 and -2.5 becomes -3, while -0.001 rounds to zero and loses its sign. The last value
    // overflows to infinity and gives an empty text.
    struct Case {
        double value;
        const char16_t* format;
        const char16_t* text;
    } cases[] = {
        {1250.5, u"0.00", u"1250.50"}, {1250.5, u"0", u"1251"}, {2.25, u"0.0", u"2.3"}, {-3.456, u"0.00", u"-3.46"},
        {-0.001, u"0.00", u"0.00"},    {7, u"0.000", u"7.000"}, {0.5, u"", u"0.5"},     {-2.5, u"0", u"-3"},
        {1e300 * 1e300, u"0.00", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatChartValue(c.value, c.format), CString(c.text)) << c.value;
}

TEST_F(MSChartTest, ABarChartDrawsItsBarsAndAPieItsSlices)
{
    // The baseline: with no blue here, the blue counted later must come from the chart's own
    // drawing.
    const QImage blank = Shot("chart-blank");
    ASSERT_FALSE(blank.isNull());
    EXPECT_EQ(CountNear(blank, QColor(79, 129, 189)), 0) << "nothing before the first drawing";

    page.m_chart.SetTitleText(u"库存金额前5名货品");
    page.m_chart.SetAxisTitle(CHART_AXIS_X, u"货品");
    Draw(page.m_chart, CHART_TYPE_BAR_2D, kFive);
    const QImage bar = Shot("chart-bar");
    const int barPixels = CountNear(bar, QColor(79, 129, 189));
    EXPECT_GT(barPixels, 2000) << "the bars";
    EXPECT_EQ(CountNear(bar, QColor(192, 80, 77)), 0) << "a bar chart has one colour";

    Draw(page.m_chart, CHART_TYPE_PIE_2D, kFive);
    const QImage pie = Shot("chart-pie");
    EXPECT_GT(CountNear(pie, QColor(79, 129, 189)), 500) << "first slice";
    EXPECT_GT(CountNear(pie, QColor(192, 80, 77)), 500) << "second slice";
    EXPECT_GT(CountNear(pie, QColor(155, 187, 89)), 200) << "third slice";

    // Data that cannot be drawn draws nothing rather than failing.
    Draw(page.m_chart, CHART_TYPE_PIE_2D, {{u"零", 0.0}, {u"负", -5.0}});
    EXPECT_FALSE(Shot("chart-nothing").isNull());
    // Rows are told apart by their place and not by their name, so equal and empty names still
    // give four labels, zero values included.
    Draw(page.m_chart, CHART_TYPE_BAR_2D, {{u"同名", 1.0}, {u"同名", 2.0}, {u"", 0.0}, {u"", 0.0}});
    EXPECT_EQ(page.m_chart.GetDrawn().pointLabels.size(), 4u);
    EXPECT_GT(CountNear(Shot("chart-repeated"), QColor(79, 129, 189)), 200) << "every row keeps its bar";
}

TEST_F(MSChartTest, HiddenItDrawsNothingAndShownAgainItDoes)
{
    Draw(page.m_chart, CHART_TYPE_BAR_2D, kFive);
    page.m_chart.ShowWindow(SW_HIDE);
    coretest::Pump();
    EXPECT_FALSE(page.m_chart.IsWindowVisible());
    page.m_chart.ShowWindow(SW_SHOW);
    // The same limit as for the first bar picture, reached without another Draw: the snapshot
    // outlives hiding the window.
    EXPECT_GT(CountNear(Shot("chart-shown-again"), QColor(79, 129, 189)), 2000);
}
