#include "state/search_provider.h"

SearchProvider::SearchProvider() = default;
