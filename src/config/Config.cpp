/*
 * Binds the configuration area to the foundation, link and messages it works with.
 */
#include "config/Config.h"

namespace tidepost {

Config::Config(Foundation& foundation, Link& link, Messages& messages) : F(foundation), L(link), M(messages) {}

}  // namespace tidepost
