#pragma once
// A fast reader for the program's own XML documents: UTF-8, elements,
// attributes, text, character and the predefined entity references, CDATA,
// comments and processing instructions. Loading a company reads thousands
// of such files, and this reader is several times faster than the general
// stream reader. Documents in another encoding or with a document type
// declaration are left to the general reader (none is returned).

#include "store/xml_tree.h"

#include <optional>

namespace zel {

std::optional<Result<Xml_uzel>> Precist_xml_rychle(const QByteArray& obsah);

} // namespace zel
