#pragma once

namespace documents {

class PagePrinter;

// A line of 96 '-' from column 1.
void dashLine(PagePrinter& printer, int line);

// The top of the full-page documents: the company logo (logo.bmp in the backup folder) from
// line 1, or a dash line on line 1 without one; then the company's CNPJ, state registration,
// phone and mobile centred on column 48, one a line from firstLine.
void printLetterhead(PagePrinter& printer, int firstLine);

} // namespace documents
