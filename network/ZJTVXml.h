#pragma once
// The message document of the TV link. Its envelope is the court network's (Header with Version 1.1, Action
// group with ID); the group writers of the TV feed's records come with the feed.
#include "network/ZJActionXml.h"

class TZJTVXml : public TZJActionXml {
  public:
    using TZJActionXml::TZJActionXml;
};
