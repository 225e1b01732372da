// QR encoding of label texts, as the label windows do it (GBK bytes, smallest
// version, level M), against libqrencode encoding the same bytes with its own
// segmentation (kanji mode included). libqrencode also scores all eight masks
// and keeps the best; our encoder applies the one it is given. Reports each
// case's time as a ratio to libqrencode's.
#include <benchmark/benchmark.h>

#include <qrencode.h>

#include <QGuiApplication>

#include <cstdio>
#include <map>
#include <string>

#include "output/qr_code.h"
#include "platform/text_codec.h"
#include "ratio_reporter.h"

namespace {

// An inspection label of about 60 characters, Chinese and digits.
QByteArray typicalLabel() {
    return platform::Gbk::encode(QString::fromUtf8(
        "设备编号：LQT-2019-0042 冷却塔风机\r\n安装位置：翠湖花园3号楼屋顶\r\n保养周期：30天 2024-07-01"));
}

// A long patrol label, about 1,500 bytes: several dozen lines of the same kind.
QByteArray longLabel() {
    QString text;
    for (int i = 0; i < 30; ++i)
        text += QString::fromUtf8("%1. 巡检点%2 配电柜AP-%3 电压380V 电流%4A 正常\r\n")
                    .arg(i + 1)
                    .arg(i + 101)
                    .arg(i * 7 + 10)
                    .arg(i * 3 + 12);
    return platform::Gbk::encode(text);
}

const QByteArray& label(int which) {
    static const QByteArray typical = typicalLabel();
    static const QByteArray longer = longLabel();
    return which == 0 ? typical : longer;
}

void BM_Symbol(benchmark::State& state) {
    const QByteArray& data = label(static_cast<int>(state.range(0)));
    output::clsQRCode qr;  // a label window keeps one encoder
    int version = 0;
    for (auto _ : state) {
        auto symbol = qr.EncodeSymbol(data, static_cast<int>(data.size()), 0, 2, -1);
        benchmark::DoNotOptimize(symbol);
        version = symbol ? symbol->version : -1;
    }
    state.counters["version"] = version;
    state.counters["bytes"] = static_cast<double>(data.size());
}

void BM_Picture(benchmark::State& state) {
    const QByteArray& data = label(static_cast<int>(state.range(0)));
    output::clsQRCode qr;
    for (auto _ : state) {
        QImage picture = qr.Encode(data, static_cast<int>(data.size()), 0, 2, -1);
        benchmark::DoNotOptimize(picture);
    }
}

void BM_Libqrencode(benchmark::State& state) {
    const QByteArray& data = label(static_cast<int>(state.range(0)));
    int version = 0;
    for (auto _ : state) {
        QRcode* code = QRcode_encodeString(data.constData(), 0, QR_ECLEVEL_M, QR_MODE_KANJI, 1);
        if (!code) {
            state.SkipWithError("libqrencode refused the text");
            break;
        }
        version = code->version;
        benchmark::DoNotOptimize(code->data);
        QRcode_free(code);
    }
    state.counters["version"] = version;
}

BENCHMARK(BM_Symbol)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Picture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Libqrencode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration to print the ratios after the run.
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    for (const char* arg : {"0", "1"}) {
        const auto base = t.find(std::string("BM_Libqrencode/") + arg);
        if (base == t.end() || base->second <= 0)
            continue;
        for (const char* name : {"BM_Symbol/", "BM_Picture/"}) {
            const auto it = t.find(name + std::string(arg));
            if (it != t.end())
                std::printf("%-14s %-7s %9.1f us = %.2f x libqrencode (%.1f us)\n", name,
                            arg[0] == '0' ? "typical" : "long", it->second, it->second / base->second, base->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
