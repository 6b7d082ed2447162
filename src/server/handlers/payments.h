#pragma once

#include "base/form.h"
#include "rules/api/payment.h"
#include "server/call.h"

namespace velmora::server {

/// Judges a payment service's report and stores it: a paid trade of an edition whose game asks about its order is
/// credited at once; one whose game reports it itself is owed until then.
SdkPaymentReport::Reply reportPayment(const World& world, const Form& form);

}  // namespace velmora::server
