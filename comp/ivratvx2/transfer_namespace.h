// The target namespace of the transfer format: the URI the embedded schemas declare as their
// target namespace and bind to the prefix "zelvar", so the elements of every transfer
// document and of its payload are qualified with it.
#pragma once

namespace ivra::tvx2 {

inline constexpr char kTransferNamespace[] = "http://schema.zelvar.example/transfer/v11";

}  // namespace ivra::tvx2
