#pragma once

namespace host {}  // namespace host
