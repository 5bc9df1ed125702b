-- A small JSON codec. stringify writes object keys in sorted order (so equal tables give equal
-- text); a table whose keys are exactly 1..n is an array. Nesting deeper than 100 is an error.
local json = {}
local MAX_DEPTH = 100

local escapes = { ['"'] = '\\"', ['\\'] = '\\\\', ['\b'] = '\\b', ['\f'] = '\\f', ['\n'] = '\\n', ['\r'] = '\\r', ['\t'] = '\\t' }

local function escape(text)
  return '"' .. text:gsub('[%c"\\]', function(c) return escapes[c] or string.format('\\u%04x', c:byte()) end) .. '"'
end

local function isArray(t)
  local n = 0
  for k in pairs(t) do
    if type(k) ~= "number" or k < 1 or k % 1 ~= 0 then return false end
    n = n + 1
  end
  for i = 1, n do if t[i] == nil then return false end end
  return true, n
end

local function write(value, depth, out)
  if depth > MAX_DEPTH then error("json: nesting too deep") end
  local kind = type(value)
  if kind == "nil" then out[#out + 1] = "null"
  elseif kind == "boolean" then out[#out + 1] = value and "true" or "false"
  elseif kind == "number" then
    if value ~= value or value == math.huge or value == -math.huge then error("json: number out of range") end
    if value % 1 == 0 and math.abs(value) < 2^53 then out[#out + 1] = string.format("%d", value)
    else out[#out + 1] = string.format("%.17g", value) end
  elseif kind == "string" then out[#out + 1] = escape(value)
  elseif kind == "table" then
    local array, n = isArray(value)
    if array and n > 0 then
      out[#out + 1] = "["
      for i = 1, n do
        if i > 1 then out[#out + 1] = "," end
        write(value[i], depth + 1, out)
      end
      out[#out + 1] = "]"
    else
      local keys = {}
      for k, v in pairs(value) do
        local t = type(v)
        if t ~= "function" and t ~= "userdata" and t ~= "thread" then keys[#keys + 1] = tostring(k) end
      end
      table.sort(keys)
      out[#out + 1] = "{"
      for i, k in ipairs(keys) do
        if i > 1 then out[#out + 1] = "," end
        local v = value[k]
        if v == nil then v = value[tonumber(k)] end
        out[#out + 1] = escape(k)
        out[#out + 1] = ":"
        write(v, depth + 1, out)
      end
      out[#out + 1] = "}"
    end
  else
    error("json: cannot encode a " .. kind)
  end
end

function json.stringify(value)
  local out = {}
  write(value, 0, out)
  return table.concat(out)
end

local function parseError(text, pos, what) error(string.format("json: %s at %d", what, pos)) end

local function skip(text, pos)
  local _, last = text:find("^[ \n\r\t]*", pos)
  return last + 1
end

local parseValue

local function parseString(text, pos)
  local out, i = {}, pos + 1
  while true do
    local c = text:sub(i, i)
    if c == "" then parseError(text, i, "unterminated string") end
    if c == '"' then return table.concat(out), i + 1 end
    if c == "\\" then
      local e = text:sub(i + 1, i + 1)
      local map = { b = "\b", f = "\f", n = "\n", r = "\r", t = "\t", ['"'] = '"', ["\\"] = "\\", ["/"] = "/" }
      if map[e] then out[#out + 1] = map[e]; i = i + 2
      elseif e == "u" then
        local hex = text:sub(i + 2, i + 5)
        if not hex:match("^%x%x%x%x$") then parseError(text, i, "bad escape") end
        local code = tonumber(hex, 16)
        if code < 0x80 then out[#out + 1] = string.char(code)
        elseif code < 0x800 then out[#out + 1] = string.char(0xC0 + math.floor(code / 64), 0x80 + code % 64)
        else out[#out + 1] = string.char(0xE0 + math.floor(code / 4096), 0x80 + math.floor(code / 64) % 64, 0x80 + code % 64) end
        i = i + 6
      else parseError(text, i, "bad escape") end
    else
      out[#out + 1] = c
      i = i + 1
    end
  end
end

parseValue = function(text, pos, depth)
  if depth > MAX_DEPTH then parseError(text, pos, "nesting too deep") end
  pos = skip(text, pos)
  local c = text:sub(pos, pos)
  if c == "{" then
    local result = {}
    pos = skip(text, pos + 1)
    if text:sub(pos, pos) == "}" then return result, pos + 1 end
    while true do
      if text:sub(pos, pos) ~= '"' then parseError(text, pos, "key expected") end
      local key
      key, pos = parseString(text, pos)
      pos = skip(text, pos)
      if text:sub(pos, pos) ~= ":" then parseError(text, pos, "':' expected") end
      result[key], pos = parseValue(text, pos + 1, depth + 1)
      pos = skip(text, pos)
      local d = text:sub(pos, pos)
      if d == "}" then return result, pos + 1 end
      if d ~= "," then parseError(text, pos, "',' expected") end
      pos = skip(text, pos + 1)
    end
  elseif c == "[" then
    local result = {}
    pos = skip(text, pos + 1)
    if text:sub(pos, pos) == "]" then return result, pos + 1 end
    while true do
      result[#result + 1], pos = parseValue(text, pos, depth + 1)
      pos = skip(text, pos)
      local d = text:sub(pos, pos)
      if d == "]" then return result, pos + 1 end
      if d ~= "," then parseError(text, pos, "',' expected") end
      pos = pos + 1
    end
  elseif c == '"' then return parseString(text, pos)
  elseif text:find("^true", pos) then return true, pos + 4
  elseif text:find("^false", pos) then return false, pos + 5
  elseif text:find("^null", pos) then return nil, pos + 4
  else
    local number = text:match("^-?%d+%.?%d*[eE]?[-+]?%d*", pos)
    if not number or number == "" or not tonumber(number) then parseError(text, pos, "value expected") end
    return tonumber(number), pos + #number
  end
end

function json.parse(text)
  if type(text) ~= "string" then error("json: text expected") end
  local value, pos = parseValue(text, 1, 0)
  pos = skip(text, pos)
  if pos <= #text then parseError(text, pos, "trailing text") end
  return value
end

return json
