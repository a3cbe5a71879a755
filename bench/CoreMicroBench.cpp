// Micro-costs of the console's core, per byte: the line index as reads of
// 64 KB arrive, and the mapping of bytes to the glyphs the pane draws.
#include "terminal/history/LineIndex.h"
#include "terminal/screen/TerminalInput.h"
#include "terminal/screen/TerminalScreen.h"
#include "terminal/text/Cp1251Text.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr std::size_t kRead = 65535;

// 78 printable characters and CR LF, repeated; or printable bytes with no break.
std::string Stream(bool withLines)
{
    std::string bytes(kRead, ' ');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::size_t column = i % 80;
        bytes[i] = !withLines ? char(0x21 + i % 94) : column == 78 ? '\r' : column == 79 ? '\n' : char(0x21 + column);
    }
    return bytes;
}

void LineIndexAppend(benchmark::State &state)
{
    const std::string bytes = Stream(state.range(0) != 0);
    LineIndex index;
    for (auto _ : state) {
        index.append(bytes.data(), bytes.size());
        if (index.size() > (std::size_t(1) << 30)) {
            state.PauseTiming();
            index.clear();
            state.ResumeTiming();
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(LineIndexAppend)->ArgName("lines")->Arg(1)->Arg(0);

void GlyphMapping(benchmark::State &state)
{
    std::string bytes(kRead, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i);
    std::vector<char16_t> glyphs(bytes.size());
    for (auto _ : state) {
        ToConsoleGlyphs(bytes.data(), bytes.size(), glyphs.data());
        benchmark::DoNotOptimize(glyphs.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(GlyphMapping);

void CopiedText(benchmark::State &state)
{
    const std::string bytes = Stream(true);
    std::vector<char16_t> text(bytes.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(ToCopiedText(bytes.data(), bytes.size(), text.data()));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(CopiedText);

// The terminal view's screen taking reads of lines in code page 1251, as a
// flood brings them, at the least size the view has; the scrollback fills.
void TerminalScreenFeed(benchmark::State &state)
{
    const std::string bytes = Stream(true);
    TerminalScreen screen(24, 80);
    std::string decoded;
    for (auto _ : state) {
        decoded.clear();
        AppendTerminalInput(TextEncoding::Cp1251, bytes.data(), bytes.size(), decoded);
        screen.feed(decoded);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(TerminalScreenFeed);

} // namespace

BENCHMARK_MAIN();
