#include "tools/replay/shots.h"

#include <QImage>

#include <vector>

#include "app/form1.h"
#include "core/state.h"

namespace {

bool Save(TCanvas* c, const std::string& path, std::string& error)
{
    // The canvas holds 0xFFRRGGBB words, which is exactly Qt's RGB32 layout.
    const std::vector<TPixel> pixels = c->Pixels();
    const QImage wrapped(reinterpret_cast<const uchar*>(pixels.data()), c->Width(), c->Height(),
                         static_cast<qsizetype>(c->Width()) * 4, QImage::Format_RGB32);
    if (!c->HasBitmap() || !wrapped.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(path), "PNG")) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

bool WriteShots(const std::string& dir, const std::string& name, std::string& error)
{
    const std::string base = (dir.empty() ? std::string(".") : dir) + "/" + name;
    return Save(Form1->Image1->Canvas(), base + "-frame.png", error) &&
           Save(Form1->Image3->Canvas(), base + "-background.png", error) &&
           Save(Form1->PaintBox1->Canvas(), base + "-view.png", error) &&
           Save(Form1->Image2->Canvas(), base + "-sheet.png", error);
}
