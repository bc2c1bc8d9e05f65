/*
 * Holds the reporting area's references and makes its DNID store only when first needed.
 */
#include "reporting/Reporting.h"

#include "link/Link.h"

namespace tidepost {

Reporting::Reporting(Foundation& foundation, Link& link, Messages& messages) : F(foundation), L(link), M(messages) {}

Reporting::~Reporting() = default;

// Later calls return the same store, which holds what the last SaveData kept.
cDnid& DnidStore(Reporting& r) {
    if (!r.Dnid) r.Dnid = std::make_unique<cDnid>(r.F, r.L);
    return *r.Dnid;
}

}  // namespace tidepost
