// export_bench DIR RUNS [plain|recorded]: on the Obcat.txt and Kvdat.txt of DIR (each run on a fresh
// copy), times "ВЫЧИСЛИТЬ" through the headless command layer without and with the record the front
// ends keep, then the exports of that record: the statement as PDF, the sketch as PDF, SVG and PNG,
// and the sketch laid out and drawn at the size of the window's view. Prints one line of key=value
// figures, medians of the runs. With a third argument it only computes once, without or with the
// record, for counting instructions (valgrind --tool=callgrind). Qt's offscreen platform paints.
#include "app/command_layer.h"
#include "paint/document_exports.h"
#include "paint/document_fonts.h"
#include "paint/offscreen_gui.h"
#include "paint/painter_canvas.h"
#include "app/sign_off_form.h"
#include "bench/bench_support.h"
#include "documents/computation_record.h"

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace kvlin::bench;

namespace {

// One computation on a fresh copy; the record observes it when given. Returns the seconds.
double Compute(const fs::path& data, const fs::path& work, kvlin::ComputationRecord* record) {
    FreshCopy(data, work);
    kvlin::RecordingScreen screen;
    kvlin::Workbench w(screen);
    if (record)
        w.traverseObservers.push_back(record);
    kvlin::CommandLayer layer(w);
    ChooseDirectory(w, work);
    const double seconds = Seconds([&] { layer.press(kvlin::CommandId::ComputeTraverse); });
    if (!Completed(w, screen, record ? "with the record" : "without the record"))
        std::exit(1);
    return seconds;
}

// The sketch as the window's view draws it (its size in the window: 728 x 476 pixels).
void DrawWindowSketch(const kvlin::ComputationRecord& record) {
    QImage image(728, 476, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const double dpi = image.logicalDpiX();
    const kvlin::DeviceTextMeasure measure(image, dpi);
    const kvlin::SketchStyle style = kvlin::ScreenSketchStyle();
    const kvlin::SketchLayout layout = kvlin::LayoutSketch(record, {0.5, 0.5, 727, 475}, style, measure);
    kvlin::PainterCanvas canvas(painter, dpi);
    kvlin::DrawSketch(layout, record, style, canvas);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: export_bench DIR RUNS [plain|recorded]\n");
        return 2;
    }
    const fs::path data = fs::absolute(argv[1]);
    const int runs = std::max(1, std::atoi(argv[2]));
    const fs::path work = data / "work";
    if (argc == 4) {
        kvlin::ComputationRecord record;
        Compute(data, work, std::strcmp(argv[3], "recorded") == 0 ? &record : nullptr);
        fs::current_path(data);
        fs::remove_all(work);
        return 0;
    }
    const std::unique_ptr<QGuiApplication> gui = kvlin::StartOffscreenGui();

    std::vector<double> plain, recorded, statement, sketchPdf, sketchSvg, sketchPng, window;
    long long pages = 0;
    for (int run = 0; run < runs; ++run) {
        plain.push_back(Compute(data, work, nullptr));
        kvlin::ComputationRecord record;
        recorded.push_back(Compute(data, work, &record));
        kvlin::RecordingScreen screen;
        kvlin::Workbench w(screen);
        const kvlin::StatementDocument document{record, kvlin::SignOffDetailsInForm(w), {}, {}, w.regional};
        statement.push_back(Seconds([&] { pages = kvlin::ExportStatement(document, "statement.pdf"); }));
        sketchPdf.push_back(Seconds([&] { kvlin::ExportSketch(record, "sketch.pdf"); }));
        sketchSvg.push_back(Seconds([&] { kvlin::ExportSketch(record, "sketch.svg"); }));
        sketchPng.push_back(Seconds([&] { kvlin::ExportSketch(record, "sketch.png"); }));
        window.push_back(Seconds([&] { DrawWindowSketch(record); }));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double compute = Median(recorded);
    std::printf("compute_s=%.3f compute_recorded_s=%.3f statement_s=%.3f statement_pages=%lld "
                "sketch_pdf_s=%.3f sketch_svg_s=%.3f sketch_png_s=%.3f window_sketch_s=%.3f "
                "statement_ratio=%.2f sketch_ratio=%.2f peak_mib=%.1f\n",
                Median(plain), compute, Median(statement), pages, Median(sketchPdf), Median(sketchSvg),
                Median(sketchPng), Median(window), Median(statement) / compute, Median(sketchPdf) / compute,
                usage.ru_maxrss / 1024.0);
    fs::current_path(data);
    fs::remove_all(work);
    return 0;
}
