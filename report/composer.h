#pragma once

#include <QImage>
#include <functional>

#include "report/canvas.h"
#include "report/dataset.h"
#include "report/template.h"

namespace lumo::report {

// Resolves a named picture of a template ("Logo_1".."Logo_3"); a null image leaves it blank.
using PictureResolver = std::function<QImage(const QString& name)>;

struct RenderOptions {
    DocumentInfo info;
    PictureResolver pictures;
};

// Walks the bands over the datasets and draws every page on a canvas. Template names are bound to
// datasets and fields once per run, and pictures are loaded once per run, not per record.
// Throws ReportError for a dataset or field the template names and the data lacks, or a barcode
// value that is not an even number of digits.
void compose(const Template& tpl, const DatasetList& data, const RenderOptions& options,
             Canvas& canvas);

}  // namespace lumo::report
