// tec-render STREAM_OR_SPOOL_FILE OUT.png [--label N] [--image K] [--dpi 300|203]
//
// Draws label image K (default 1) of a captured TEC command stream or spool file as
// the printer would print its label number N (default 1: the first of the issue, the
// counting fields counted up for later ones), and writes it as a PNG. The checker's
// findings go to standard error. Exit status: 0 written and well formed, 1 written
// but the stream has errors, 2 nothing written.
#include "TecRender.h"
#include "TecStream.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    tec::RenderOptions options;
    int image = 1;
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto number = [&](int& into) {
            bool ok = false;
            into = i + 1 < args.size() ? args[++i].toInt(&ok) : 0;
            return ok && into > 0;
        };
        int dpi = 0;
        if (a == "--label") {
            if (!number(options.labelNumber)) {
                err << "--label needs a label number from 1\n";
                return 2;
            }
        } else if (a == "--image") {
            if (!number(image)) {
                err << "--image needs a label image number from 1\n";
                return 2;
            }
        } else if (a == "--dpi") {
            if (!number(dpi) || (dpi != 300 && dpi != 203 && dpi != 200)) {
                err << "--dpi takes 300 or 203\n";
                return 2;
            }
            options.dpi = dpi == 200 ? 203 : dpi;
        } else if (a.startsWith("--")) {
            err << "unknown option " << a << "\n";
            return 2;
        } else {
            files << a;
        }
    }
    if (files.size() != 2) {
        err << "usage: tec-render STREAM_OR_SPOOL_FILE OUT.png [--label N] [--image K] [--dpi 300|203]\n";
        return 2;
    }
    QFile in(files[0]);
    if (!in.open(QIODevice::ReadOnly)) {
        err << "cannot read " << files[0] << ": " << in.errorString() << "\n";
        return 2;
    }
    const tec::Stream stream = tec::parse(in.readAll());
    err << stream.report();
    if (image > stream.labels.size()) {
        err << "the stream holds " << stream.labels.size() << " label image(s), not " << image << "\n";
        return 2;
    }
    const tec::Rendering r = tec::render(stream.labels[image - 1], options);
    for (const QString& p : tec::layoutProblems(stream.labels[image - 1], options))
        err << p << "\n";
    if (!r.save(files[1])) {
        err << "cannot write " << files[1] << "\n";
        return 2;
    }
    QTextStream(stdout) << files[1] << ": " << r.image.width() << "x" << r.image.height() << " dots, label "
                        << options.labelNumber << " of " << stream.labels[image - 1].quantity << "\n";
    return stream.ok() && r.problems.isEmpty() ? 0 : 1;
}
