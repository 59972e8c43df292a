// The help viewer on the shipped help file, in-process and offscreen: a topic shown in a
// running viewer (a click in its contents, and a request from the program), a viewer made and
// shown cold, a resize step of the page, and the search index of the file.
#include "file/helpfile.h"
#include "helpwindow.h"
#include "topicsearch.h"

#include <QApplication>
#include <QListWidget>

#include <benchmark/benchmark.h>

using namespace plmr::help;

namespace {

// The Conversion Tables, the longest topic, and the contents, a short one.
constexpr std::uint32_t Tables = 272;
constexpr std::uint32_t Contents = 0;

HelpRequest contextRequest(std::uint32_t context) {
    return {HelpRequest::Kind::Context, QString(), context};
}

void settle() {
    QApplication::processEvents();
}

// A viewer at its default size showing the topic of a context.
void showViewer(HelpWindow& window, std::uint32_t context) {
    window.resize(860, 620);
    window.show();
    window.handle(PLMR_HELP_FILE, contextRequest(context));
    settle();
}

// The list row of the topic a context shows.
QListWidgetItem* contentsRow(HelpWindow& window, std::uint32_t context) {
    HelpFile file;
    HelpFile::load(PLMR_HELP_FILE, &file);
    const int topic = file.topicForContext(context);
    auto* list = window.findChild<QListWidget*>();
    return list && topic >= 0 ? list->item(topic) : nullptr;
}

// A click on a topic in the contents of a viewer already showing another one.
void helpTopicClicked(benchmark::State& state) {
    HelpWindow window;
    showViewer(window, Contents);
    auto* list = window.findChild<QListWidget*>();
    QListWidgetItem* target = contentsRow(window, std::uint32_t(state.range(0)));
    QListWidgetItem* away = contentsRow(window, state.range(0) == Contents ? 256 : Contents);
    if (!target || !away) {
        state.SkipWithError("no such topic");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        emit list->itemClicked(away);
        settle();
        state.ResumeTiming();
        emit list->itemClicked(target);
        settle();
    }
}
BENCHMARK(helpTopicClicked)->Arg(Tables)->Arg(Contents)->Arg(256)->Unit(benchmark::kMillisecond);

// A request from the program to a running viewer: the file read again, its index and the topic.
void helpRequestToRunningViewer(benchmark::State& state) {
    HelpWindow window;
    showViewer(window, Contents);
    for (auto _ : state) {
        state.PauseTiming();
        window.handle(PLMR_HELP_FILE, contextRequest(Contents));
        settle();
        state.ResumeTiming();
        window.handle(PLMR_HELP_FILE, contextRequest(Tables));
        settle();
    }
}
BENCHMARK(helpRequestToRunningViewer)->Unit(benchmark::kMillisecond);

// A viewer made, given the Conversion Tables and shown: the in-process part of a cold start.
void helpColdViewer(benchmark::State& state) {
    for (auto _ : state) {
        HelpWindow window;
        window.resize(860, 620);
        window.handle(PLMR_HELP_FILE, contextRequest(std::uint32_t(state.range(0))));
        window.show();
        settle();
        state.PauseTiming();
        window.hide();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(helpColdViewer)->Arg(Tables)->Arg(Contents)->Unit(benchmark::kMillisecond);

// One step of a drag on the window's edge, the Conversion Tables shown.
void helpResizeStep(benchmark::State& state) {
    HelpWindow window;
    showViewer(window, Tables);
    int step = 0;
    for (auto _ : state) {
        window.resize(860 + (++step % 2) * 8, 620);
        settle();
    }
}
BENCHMARK(helpResizeStep)->Unit(benchmark::kMillisecond);

// The search index of the whole file.
void helpSearchIndex(benchmark::State& state) {
    HelpFile file;
    HelpFile::load(PLMR_HELP_FILE, &file);
    for (auto _ : state) {
        TopicSearch search(file);
        benchmark::DoNotOptimize(search);
    }
}
BENCHMARK(helpSearchIndex)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
