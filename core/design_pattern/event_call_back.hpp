// EventCallBack: the listener list of one data path in DataTrigger, an event
// with one argument of any type (std::any). The same listener may stand in
// the list more than once.
#pragma once

#include "core/design_pattern/event.hpp"

#include <any>

/// A listener of value changes: called with the value stored at a data path.
using ValueChangeListener = TesselBase::Base::DesignPattern::Listener<const std::any&>;

class EventCallBack : public TesselBase::Base::DesignPattern::Event<const std::any&> {};
