// The four service interfaces a plug-in implements for its host: data processing, processing
// information, schema resolution and select lists. The host creates a service through the
// plug-in's exported getter, owns it and deletes it through its virtual destructor, which
// also deletes the host context the service was given. The last two operations of every
// service return that context.
// One service object is used by one host thread at a time; separate objects are independent.
#pragma once

#include <cstdint>
#include <string>

#include "host/plugin_registry.h"
#include "platform/visibility.h"

namespace ivra::print2 {
class IPdfErstellung;
}  // namespace ivra::print2

namespace ivra::plugin2::iface {

class IProcessingRequest;
class IDefdaten;
class IFehlerliste;

class IVRA_EXPORT IZelvarDataProcessingService {
 public:
  virtual ~IZelvarDataProcessingService();
  // Reads the request's transfer document into data blocks handed to the request.
  virtual int read(IProcessingRequest* request) = 0;
  virtual int reserved2(IProcessingRequest* request) = 0;
  virtual int reserved3(IProcessingRequest* request) = 0;
  // Runs the processing steps over the blocks the read left in the request.
  virtual int process(IProcessingRequest* request, IDefdaten* defdaten,
                      IFehlerliste* fehlerliste) = 0;
  // Prints every block of the request through the host's PDF creation object.
  virtual int print(IProcessingRequest* request, IDefdaten* defdaten,
                    ivra::print2::IPdfErstellung* pdfErstellung) = 0;
  virtual const IPluginContext* getContextConst() const = 0;
  virtual IPluginContext* getContext() = 0;
};

// Name/value store of the processing properties.
class IVRA_EXPORT IProcessingInfoService {
 public:
  virtual ~IProcessingInfoService();
  // True and the value when the name is known; false and the value untouched otherwise.
  virtual bool getProperty(const std::string& name, std::string& value) = 0;
  // Adds the pair unless the name is known already.
  virtual void setProperty(const std::string& name, const std::string& value) = 0;
  virtual const IPluginContext* getContextConst() const = 0;
  virtual IPluginContext* getContext() = 0;
};

// Hands out the embedded schemas, still compressed.
class IVRA_EXPORT ISchemaResolverService {
 public:
  virtual ~ISchemaResolverService();
  virtual bool getRootSchemaName(std::string& name) = 0;
  virtual bool getSecondSchemaName(std::string& name) = 0;
  // The compressed data of the named schema (owned by the plug-in) and its sizes.
  virtual bool resolveSchema(std::string name, const unsigned char*& data, std::uint64_t& plainSize,
                             std::uint64_t& compressedSize) = 0;
  virtual std::string getVersionLabel() = 0;
  virtual std::string getSchemaInfo() = 0;
  virtual const IPluginContext* getContextConst() const = 0;
  virtual IPluginContext* getContext() = 0;
};

// Select lists of the form's fields as an XML document.
class IVRA_EXPORT ISelectListService {
 public:
  virtual ~ISelectListService();
  // The list of one field (empty id: of all fields) appended to the output; a result code.
  virtual int getSelectList(const std::string& feldId, std::string& output) = 0;
  virtual const IPluginContext* getContextConst() const = 0;
  virtual IPluginContext* getContext() = 0;
};

}  // namespace ivra::plugin2::iface
