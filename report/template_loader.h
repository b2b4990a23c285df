#pragma once

#include <QString>

#include "report/template.h"

namespace lumo::report {

// File extension of our templates (XML, see docs/templates.md).
inline constexpr const char* kTemplateExtension = ".lrt";

// Parses template XML. origin names the source in messages; baseDir resolves relative picture
// files. Throws ReportError with the line and the element or attribute at fault.
Template parseTemplate(const QString& xml, const QString& baseDir, const QString& origin = {});

// Reads and parses a template file. Throws ReportError.
Template loadTemplateFile(const QString& path);

// The slip printer's rule: empty text is refused; text naming a ".lrt" file must be an existing
// file; any other text is the template itself. Backslashes in paths are accepted as separators.
Template loadTemplate(const QString& pathOrContent, const QString& baseDir = {});

}  // namespace lumo::report
